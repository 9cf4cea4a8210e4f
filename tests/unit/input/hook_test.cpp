// The hook rule: modifiers pass, 'S', 'G' or 'Z' down or toggled withholds
// every message, a negative code always passes, wparam passes cut to 16 bits.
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
constexpr SHORT DOWN_TOGGLED = static_cast<SHORT>(0xFF81);
constexpr SHORT TOGGLED = 0x0001;
constexpr int KEY_S = 0x53, KEY_G = 0x47, KEY_Z = 0x5A, KEY_K = 0x4B;

struct hook_case {
    const char* name;
    std::map<int, SHORT> keys;
    int code;
    bool reaches_window;
    std::vector<std::string> asked; // GetKeyState arguments, in order
};

void PrintTo(const hook_case& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<std::string> all_asked = {"0x10", "0x11", "0x12", "0x53", "0x47", "0x5A"};

class HookRule : public KeyboardTest, public ::testing::WithParamInterface<hook_case> {};

TEST_P(HookRule, DecidesWhetherTheMessageReachesTheWindow) {
    const hook_case& c = GetParam();
    set_keyboard_hook(1);
    for (auto [key, value] : c.keys)
        standin::set_key_state(key, value);
    const auto first = standin::calls().size();

    // The rule is looked at for every key, here one that is none of the three.
    const WPARAM wparam = c.code < 0 ? KEY_K : 0xABCD0000u | KEY_K;
    LRESULT result = keyboard_hook_proc(c.code, wparam, 0x250001);

    std::vector<std::string> asked;
    std::vector<std::string> passed_on;
    for (const auto& call : std::vector(standin::calls().begin() + first, standin::calls().end())) {
        if (call.name == "GetKeyState") asked.push_back(call.args);
        if (call.name == "CallNextHookEx") passed_on.push_back(call.args);
    }
    EXPECT_EQ(asked, c.asked);
    if (c.reaches_window) {
        ASSERT_EQ(passed_on.size(), 1u);
        EXPECT_EQ(passed_on[0],
                  ptr(keyboard.keyboard_hook) + ", " + std::to_string(c.code) + ", 0x4B, 2424833");
    } else {
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(passed_on.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HookRule,
    ::testing::Values(
        hook_case{"NothingHeld", {}, 0, true, all_asked},
        hook_case{"SDown", {{KEY_S, DOWN}}, 0, false, {"0x10", "0x11", "0x12", "0x53"}},
        hook_case{"SToggled", {{KEY_S, TOGGLED}}, 0, false, {"0x10", "0x11", "0x12", "0x53"}},
        hook_case{
            "GDown", {{KEY_G, DOWN_TOGGLED}}, 0, false, {"0x10", "0x11", "0x12", "0x53", "0x47"}},
        hook_case{"ZToggled", {{KEY_Z, TOGGLED}}, 0, false, all_asked},
        hook_case{"OtherKeyDown", {{KEY_K, DOWN}}, 0, true, all_asked},
        hook_case{
            "ShiftHeldWithS", {{VK_SHIFT, DOWN}, {KEY_S, DOWN}}, 0, true, {"0x10", "0x11", "0x12"}},
        hook_case{"ControlHeldWithG",
                  {{VK_CONTROL, DOWN}, {KEY_G, DOWN}},
                  0,
                  true,
                  {"0x10", "0x11", "0x12"}},
        hook_case{"AltHeldWithZ",
                  {{VK_MENU, DOWN_TOGGLED}, {KEY_Z, TOGGLED}},
                  3,
                  true,
                  {"0x10", "0x11", "0x12"}},
        // Only the sign bit tells a modifier is held; toggled is not held.
        hook_case{"ShiftOnlyToggledWithS",
                  {{VK_SHIFT, TOGGLED}, {KEY_S, DOWN}},
                  0,
                  false,
                  {"0x10", "0x11", "0x12", "0x53"}},
        hook_case{"NegativeCodeWithS", {{KEY_S, DOWN}}, -1, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, TheInstalledHookKeepsKeysFromTheWindowOnlyWhileItIsInPlace) {
    capture_start_sequence();
    standin::set_key_state(KEY_S, DOWN);
    EXPECT_FALSE(standin::deliver_key_message(KEY_K, 0));
    standin::set_key_state(VK_SHIFT, DOWN);
    EXPECT_TRUE(standin::deliver_key_message(KEY_K, 0));
    standin::set_key_state(VK_SHIFT, 0);
    capture_stop_sequence();
    EXPECT_TRUE(standin::deliver_key_message(KEY_K, 0));
}

} // namespace
