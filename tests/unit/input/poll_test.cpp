// The keystroke poll as sequences of key states: one entry per draw pass,
// the keys down at that pass, and what the pass leaves behind.
#include "input/poll.h"
#include "keyboard_fixture.h"

#include <ostream>
#include <string>
#include <vector>

using namespace vostrel;
using namespace vostrel::testing;

namespace {

struct pass {
    std::vector<BYTE> down;
    // typed_ident, then the requests this pass raised (U, D, E or .), then
    // whether capture is still on: "AK|..E|off".
    std::string expected;
};

struct poll_case {
    const char* name;
    const char* typed_before;
    std::vector<pass> passes;
};

void PrintTo(const poll_case& c, std::ostream* os) {
    *os << c.name;
}

class Poll : public KeyboardTest {
protected:
    void SetUp() override {
        KeyboardTest::SetUp();
        capture_start_sequence();
    }

    static void press_only(const std::vector<BYTE>& down) {
        for (int k = 0; k < 256; ++k)
            standin::set_scan_code_down(static_cast<BYTE>(k), false);
        for (BYTE k : down)
            standin::set_scan_code_down(k, true);
    }

    // One draw pass as far as the keyboard goes: the poll while capture is
    // on, then the display's clearing of the requests.
    static std::string draw_pass(const std::vector<BYTE>& down) {
        press_only(down);
        if (state.capture_active == 1) poll_keyboard();
        std::string seen = state.typed_ident + "|" + (state.up_request ? "U" : ".") +
                           (state.down_request ? "D" : ".") + (state.enter_request ? "E" : ".") +
                           "|" + (state.capture_active ? "on" : "off");
        state.up_request = state.down_request = state.enter_request = 0;
        return seen;
    }
};

class PollTable : public Poll, public ::testing::WithParamInterface<poll_case> {};

TEST_P(PollTable, EachPassLeavesTheTextRequestsAndCaptureExpected) {
    state.typed_ident = GetParam().typed_before;
    int n = 0;
    for (const pass& p : GetParam().passes)
        EXPECT_EQ(draw_pass(p.down), p.expected) << "pass " << ++n;
}

const std::vector<BYTE> KEYPAD_DIGITS = {0x47, 0x48, 0x49, 0x4B, 0x4C,
                                         0x4D, 0x4F, 0x50, 0x51, 0x52};

std::vector<BYTE> with(std::vector<BYTE> keys, std::vector<BYTE> more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

poll_case suppressed_by(const char* name, BYTE modifier) {
    return {name, "AB", {{{modifier, DIK_K, DIK_BACK, DIK_UP, DIK_DOWN, DIK_RETURN}, "AB|...|on"}}};
}

INSTANTIATE_TEST_SUITE_P(
    Table, PollTable,
    ::testing::Values(
        poll_case{"HeldLetterAppendsOnce",
                  "",
                  {{{DIK_K}, "K|...|on"}, {{DIK_K}, "K|...|on"}, {{DIK_K}, "K|...|on"}}},
        poll_case{"PressedAgainAppendsAgain",
                  "",
                  {{{DIK_K}, "K|...|on"}, {{}, "K|...|on"}, {{DIK_K}, "KK|...|on"}}},
        poll_case{"NewTogetherInTableOrder", "", {{{DIK_K, DIK_A}, "AK|...|on"}}},
        poll_case{
            "LettersThenZeroThenOneToNine", "X", {{{DIK_1, DIK_0, DIK_Z, DIK_9}, "XZ019|...|on"}}},
        poll_case{
            "EveryTextKey",
            "",
            {{{DIK_A, DIK_B, DIK_C, DIK_D, DIK_E, DIK_F, DIK_G, DIK_H, DIK_I, DIK_J, DIK_K, DIK_L,
               DIK_M, DIK_N, DIK_O, DIK_P, DIK_Q, DIK_R, DIK_S, DIK_T, DIK_U, DIK_V, DIK_W, DIK_X,
               DIK_Y, DIK_Z, DIK_0, DIK_1, DIK_2, DIK_3, DIK_4, DIK_5, DIK_6, DIK_7, DIK_8, DIK_9},
              "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789|...|on"}}},
        poll_case{"UpAndDownOnTheirEdge",
                  "",
                  {{{DIK_UP}, "|U..|on"},
                   {{DIK_UP}, "|...|on"},
                   {{DIK_UP, DIK_DOWN}, "|.D.|on"},
                   {{}, "|...|on"},
                   {{DIK_UP}, "|U..|on"}}},
        suppressed_by("LeftShiftSuppresses", DIK_LSHIFT),
        suppressed_by("RightShiftSuppresses", DIK_RSHIFT),
        suppressed_by("LeftControlSuppresses", DIK_LCONTROL),
        suppressed_by("RightControlSuppresses", DIK_RCONTROL),
        suppressed_by("LeftAltSuppresses", DIK_LMENU),
        poll_case{"RightAltDoesNotSuppress", "", {{{DIK_RMENU, DIK_K, DIK_UP}, "K|U..|on"}}},
        // The press was taken into the previous state while Shift held it back.
        poll_case{"LetterPressedUnderShiftIsNotTypedAfterShift",
                  "",
                  {{{DIK_LSHIFT, DIK_K}, "|...|on"},
                   {{DIK_K}, "|...|on"},
                   {{}, "|...|on"},
                   {{DIK_K}, "K|...|on"}}},
        poll_case{"KeypadDigitsTypeNothing", "", {{KEYPAD_DIGITS, "|...|on"}}},
        poll_case{"EnterTakesTheLetterOfItsPassAndEndsCapture",
                  "AB",
                  {{{DIK_C, DIK_RETURN}, "ABC|..E|off"}, {{DIK_D}, "ABC|...|off"}}},
        poll_case{"KeypadEnterEndsCapture", "", {{{DIK_NUMPADENTER}, "|..E|off"}}},
        poll_case{"EnterActsOnItsLevel", "", {{with(KEYPAD_DIGITS, {DIK_RETURN}), "|..E|off"}}},
        // Already down at the previous read (held back by Shift there): it
        // still acts, being tested on its level, not on its edge.
        poll_case{"HeldEnterActsOnceShiftIsReleased",
                  "",
                  {{{DIK_LSHIFT, DIK_RETURN}, "|...|on"}, {{DIK_RETURN}, "|..E|off"}}},
        poll_case{"HeldKeypadEnterActsOnceShiftIsReleased",
                  "",
                  {{{DIK_LSHIFT, DIK_NUMPADENTER}, "|...|on"}, {{DIK_NUMPADENTER}, "|..E|off"}}},
        poll_case{
            "EnterUnderControlDoesNotEndCapture", "", {{{DIK_RCONTROL, DIK_RETURN}, "|...|on"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Poll, TheKeyStateOfEveryReadIsKeptAlsoWhenEnterClosedTheDevice) {
    draw_pass({DIK_LSHIFT, DIK_Q});
    EXPECT_EQ(keyboard.prev_key_state[DIK_LSHIFT], 0x80);
    EXPECT_EQ(keyboard.prev_key_state[DIK_Q], 0x80);
    draw_pass({DIK_W, DIK_RETURN});
    EXPECT_EQ(keyboard.keyboard_device, nullptr);
    EXPECT_EQ(standin::installed_hooks(), 0);
    EXPECT_EQ(keyboard.prev_key_state[DIK_RETURN], 0x80);
    EXPECT_EQ(keyboard.prev_key_state[DIK_W], 0x80);
    EXPECT_EQ(keyboard.prev_key_state[DIK_Q], 0x00);
}

TEST_F(Poll, AFailedReadChangesNothingNotEvenThePreviousState) {
    state.typed_ident = "AB";
    standin::script_result("IDirectInputDevice8A::GetDeviceState", DIERR_INPUTLOST);
    EXPECT_EQ(draw_pass({DIK_K, DIK_BACK, DIK_UP, DIK_RETURN}), "AB|...|on");
    EXPECT_EQ(keyboard.prev_key_state[DIK_K], 0x00);
    // So the press still counts as new at the next read.
    EXPECT_EQ(draw_pass({DIK_K}), "ABK|...|on");
}

TEST_F(Poll, WithoutADeviceNoKeyActsAndCaptureStaysOn) {
    capture_stop_sequence();
    standin::script_result("DirectInput8Create", E_FAIL);
    capture_start_sequence();
    EXPECT_EQ(draw_pass({DIK_K, DIK_RETURN}), "|...|on");
}

TEST_F(Poll, TheStateCarriesFromOneCaptureToTheNext) {
    // Held across the stop and start: not new at the next capture's read.
    EXPECT_EQ(draw_pass({DIK_K}), "K|...|on");
    capture_stop_sequence();
    capture_start_sequence();
    EXPECT_EQ(draw_pass({DIK_K}), "K|...|on");
    // Up at the last read of one capture, down at the first of the next: new.
    EXPECT_EQ(draw_pass({}), "K|...|on");
    capture_stop_sequence();
    capture_start_sequence();
    EXPECT_EQ(draw_pass({DIK_K}), "KK|...|on");
    // An Enter already down when capture starts ends it at the first read.
    capture_stop_sequence();
    press_only({DIK_RETURN});
    capture_start_sequence();
    EXPECT_EQ(draw_pass({DIK_RETURN}), "KK|..E|off");
}

} // namespace
