// The hook rule on real key messages through the stand-in's hook chain: the
// keys the display reads, pressed without Shift, Control or left Alt, are
// withheld (press, repeats and release) while capture is on; every other key,
// and every key pressed with a modifier, reaches the window, whatever S, G
// and Z were.
#include "input/keyboard_hook.h"
#include "keyboard_fixture.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

using namespace vostrel;
using namespace vostrel::testing;

namespace {

constexpr SHORT DOWN = static_cast<SHORT>(0x8000);
constexpr SHORT TOGGLED = 0x0001;
constexpr int VK_S = 0x53, VK_G = 0x47, VK_Z = 0x5A, VK_RMENU = 0xA5;

// A key as its messages carry it: the virtual key and the keyboard's scan
// code, bit 7 for an extended key (the DirectInput code).
struct key {
    WPARAM virtual_key;
    BYTE scan_code;
};

constexpr key K{0x4B, DIK_K}, S{0x53, DIK_S}, FIVE{0x35, DIK_5}, F1{0x70, 0x3B}, SPACE{0x20, 0x39},
    BACKSPACE{VK_BACK, DIK_BACK}, UP{VK_UP, DIK_UP}, DOWN_KEY{VK_DOWN, DIK_DOWN},
    ENTER{VK_RETURN, DIK_RETURN}, KEYPAD_ENTER{VK_RETURN, DIK_NUMPADENTER},
    KEYPAD_8_AS_UP{VK_UP, 0x48}, KEYPAD_1{0x61, 0x4F}, ESCAPE{0x1B, 0x01};

// The lParam of a key message, as Windows builds it.
LPARAM message(key k, bool press, bool repeat = false) {
    auto lparam = static_cast<LPARAM>(1 | (k.scan_code & 0x7F) << 16 |
                                      ((k.scan_code & 0x80) != 0 ? 1 << 24 : 0));
    if (repeat || !press) lparam |= 1 << 30;
    if (!press) lparam |= static_cast<LPARAM>(1u << 31);
    return lparam;
}

struct hook_case {
    const char* name;
    key pressed;
    std::map<int, SHORT> held; // GetKeyState's answers: modifiers, S, G, Z
    bool capture;
    bool reaches_window; // press and release alike
};

void PrintTo(const hook_case& c, std::ostream* os) {
    *os << c.name;
}

class HookRule : public KeyboardTest, public ::testing::WithParamInterface<hook_case> {};

TEST_P(HookRule, WithholdsOrPassesThePressAndItsRelease) {
    const hook_case& c = GetParam();
    if (c.capture) capture_start_sequence();
    for (auto [virtual_key, value] : c.held)
        standin::set_key_state(virtual_key, value);
    EXPECT_EQ(standin::deliver_key_message(c.pressed.virtual_key, message(c.pressed, true)),
              c.reaches_window);
    EXPECT_EQ(standin::deliver_key_message(c.pressed.virtual_key, message(c.pressed, false)),
              c.reaches_window);
}

const std::map<int, SHORT> S_TOGGLED = {{VK_S, TOGGLED}};

INSTANTIATE_TEST_SUITE_P(
    Table, HookRule,
    ::testing::Values(
        hook_case{"LetterIsWithheld", K, {}, true, false},
        hook_case{"SItselfIsWithheldAtItsFirstPress", S, {}, true, false},
        hook_case{"DigitIsWithheld", FIVE, {}, true, false},
        hook_case{"BackspaceIsWithheld", BACKSPACE, {}, true, false},
        hook_case{"UpIsWithheld", UP, {}, true, false},
        hook_case{"DownIsWithheld", DOWN_KEY, {}, true, false},
        hook_case{"EnterIsWithheld", ENTER, {}, true, false},
        hook_case{"KeypadEnterIsWithheld", KEYPAD_ENTER, {}, true, false},
        // The key's position decides, as for the poll: keypad 8 without Num
        // Lock carries VK_UP but is not the Up key.
        hook_case{"KeypadEightAsUpPasses", KEYPAD_8_AS_UP, {}, true, true},
        hook_case{"KeypadDigitPasses", KEYPAD_1, {}, true, true},
        hook_case{"F1Passes", F1, {}, true, true}, hook_case{"SpacePasses", SPACE, {}, true, true},
        hook_case{"EscapePasses", ESCAPE, {}, true, true},
        // S, G and Z down or toggled no longer change anything.
        hook_case{"F1PassesWithSToggled", F1, S_TOGGLED, true, true},
        hook_case{"SpacePassesWithGAndZDown", SPACE, {{VK_G, DOWN}, {VK_Z, DOWN}}, true, true},
        hook_case{"LetterIsWithheldWithSToggled", K, S_TOGGLED, true, false},
        hook_case{"ShiftLetsALetterPass", K, {{VK_SHIFT, DOWN}}, true, true},
        hook_case{"ControlLetsADigitPass", FIVE, {{VK_CONTROL, DOWN}}, true, true},
        hook_case{"LeftAltLetsEnterPass", ENTER, {{VK_LMENU, DOWN}, {VK_MENU, DOWN}}, true, true},
        // Right Alt does not stop the poll, so it does not stop the hook.
        hook_case{
            "RightAltLeavesALetterWithheld", K, {{VK_RMENU, DOWN}, {VK_MENU, DOWN}}, true, false},
        // Only the sign bit tells a modifier is held; toggled is not held.
        hook_case{"AToggledShiftIsNotHeld", K, {{VK_SHIFT, TOGGLED}}, true, false},
        hook_case{"WithoutCaptureALetterPasses", K, {}, false, true},
        hook_case{"WithoutCaptureEnterPassesWithSToggled", ENTER, S_TOGGLED, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, AWithheldPressKeepsItsRepeatsAndReleaseEvenUnderAModifierPressedLater) {
    capture_start_sequence();
    EXPECT_FALSE(standin::deliver_key_message(K.virtual_key, message(K, true)));
    standin::set_key_state(VK_SHIFT, DOWN);
    EXPECT_FALSE(standin::deliver_key_message(K.virtual_key, message(K, true, true)));
    EXPECT_FALSE(standin::deliver_key_message(K.virtual_key, message(K, false)));
    // The release ended the press: the next one is judged afresh.
    EXPECT_TRUE(standin::deliver_key_message(K.virtual_key, message(K, true)));
}

TEST_F(KeyboardTest, APressThatPassedKeepsItsRepeatsAndReleaseAfterTheModifierGoes) {
    capture_start_sequence();
    standin::set_key_state(VK_CONTROL, DOWN);
    EXPECT_TRUE(standin::deliver_key_message(K.virtual_key, message(K, true)));
    standin::set_key_state(VK_CONTROL, 0);
    EXPECT_TRUE(standin::deliver_key_message(K.virtual_key, message(K, true, true)));
    EXPECT_TRUE(standin::deliver_key_message(K.virtual_key, message(K, false)));
}

TEST_F(KeyboardTest, AKeyHeldWhenCaptureBeganDeliversItsRepeatsAndRelease) {
    EXPECT_TRUE(standin::deliver_key_message(K.virtual_key, message(K, true)));
    capture_start_sequence();
    EXPECT_TRUE(standin::deliver_key_message(K.virtual_key, message(K, true, true)));
    EXPECT_TRUE(standin::deliver_key_message(K.virtual_key, message(K, false)));
}

TEST_F(KeyboardTest, APressWithheldInOneCaptureIsForgottenByTheNext) {
    capture_start_sequence();
    EXPECT_FALSE(standin::deliver_key_message(ENTER.virtual_key, message(ENTER, true)));
    capture_stop_sequence();
    capture_start_sequence();
    // Its release came while no hook was in place; this one is a new press's.
    standin::set_key_state(VK_SHIFT, DOWN);
    EXPECT_TRUE(standin::deliver_key_message(ENTER.virtual_key, message(ENTER, true)));
    EXPECT_TRUE(standin::deliver_key_message(ENTER.virtual_key, message(ENTER, false)));
}

// A peek (HC_NOREMOVE) is answered as the removal that follows it, and only
// the removal counts: the release after it is still withheld once.
TEST_F(KeyboardTest, APeekIsAnsweredLikeTheRemovalAndChangesNothing) {
    set_keyboard_hook(1);
    EXPECT_EQ(keyboard_hook_proc(HC_NOREMOVE, K.virtual_key, message(K, true)), 1);
    EXPECT_EQ(keyboard.withheld_keys.count(), 0u);
    EXPECT_EQ(keyboard_hook_proc(HC_ACTION, K.virtual_key, message(K, true)), 1);
    EXPECT_EQ(keyboard_hook_proc(HC_NOREMOVE, K.virtual_key, message(K, false)), 1);
    EXPECT_EQ(keyboard_hook_proc(HC_ACTION, K.virtual_key, message(K, false)), 1);
    EXPECT_EQ(keyboard.withheld_keys.count(), 0u);
    set_keyboard_hook(0);
}

// What is passed on goes to the next hook with wparam cut to 16 bits; a
// negative code is passed on without being judged (no key state asked).
TEST_F(KeyboardTest, APassedMessageGoesToTheNextHookAsItCame) {
    set_keyboard_hook(1);
    struct probe {
        int code;
        key pressed;
        std::vector<std::string> asked;
    };
    for (const probe& p :
         {probe{0, F1, {}}, probe{-1, K, {}}, probe{0, K, {"0x10", "0x11", "0xA4"}}}) {
        standin::set_key_state(VK_SHIFT, DOWN);
        const auto first = standin::calls().size();
        const LPARAM lparam = message(p.pressed, true);
        keyboard_hook_proc(p.code, 0xABCD0000u | p.pressed.virtual_key, lparam);
        std::vector<std::string> asked;
        std::vector<std::string> passed_on;
        for (std::size_t i = first; i < standin::calls().size(); ++i) {
            const standin::call_record& call = standin::calls()[i];
            if (call.name == "GetKeyState") asked.push_back(call.args);
            if (call.name == "CallNextHookEx") passed_on.push_back(call.args);
        }
        EXPECT_EQ(asked, p.asked) << p.code;
        char wparam[8];
        std::snprintf(wparam, sizeof wparam, "0x%X", static_cast<unsigned>(p.pressed.virtual_key));
        EXPECT_EQ(passed_on, std::vector<std::string>{ptr(keyboard.keyboard_hook) + ", " +
                                                      std::to_string(p.code) + ", " + wparam +
                                                      ", " + std::to_string(lparam)});
    }
    set_keyboard_hook(0);
}

} // namespace
