// Backspace against a driven clock: one letter at a press however many draw
// passes the press lasts, then repeats after the keyboard's delay and at its
// rate while held, from the system's settings or 500 ms and 30 a second.
#include "input/poll.h"
#include "keyboard_fixture.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace vostrel;
using namespace vostrel::testing;

namespace {

struct timed_pass {
    DWORD ms;
    std::vector<BYTE> down;
    const char* typed; // typed_ident after the pass
};

struct backspace_case {
    const char* name;
    // SystemParametersInfoA's delay and speed settings; none: the call fails.
    std::optional<std::pair<UINT, DWORD>> settings;
    const char* typed_before;
    std::vector<timed_pass> passes;
};

void PrintTo(const backspace_case& c, std::ostream* os) {
    *os << c.name;
}

class Backspace : public KeyboardTest, public ::testing::WithParamInterface<backspace_case> {
protected:
    void SetUp() override {
        KeyboardTest::SetUp();
        capture_start_sequence();
    }
};

TEST_P(Backspace, RemovesLettersByTimeNotByPass) {
    const backspace_case& c = GetParam();
    if (c.settings)
        standin::set_keyboard_repeat(c.settings->first, c.settings->second);
    else
        standin::script_result("SystemParametersInfoA", FALSE, 100);
    state.typed_ident = c.typed_before;
    for (const timed_pass& p : c.passes) {
        standin::set_tick_count(p.ms);
        for (int k = 0; k < 256; ++k)
            standin::set_scan_code_down(static_cast<BYTE>(k), false);
        for (BYTE k : p.down)
            standin::set_scan_code_down(k, true);
        poll_keyboard();
        EXPECT_EQ(state.typed_ident, p.typed) << "at " << p.ms << " ms";
    }
}

const std::vector<BYTE> BACK = {DIK_BACK};
constexpr DWORD NEAR_WRAP = 0xFFFFFF00u;

INSTANTIATE_TEST_SUITE_P(
    Table, Backspace,
    ::testing::Values(
        // A tap lasts several passes: one letter.
        backspace_case{"TapOverFourPassesRemovesOneLetter",
                       std::nullopt,
                       "KSFX",
                       {{0, BACK, "KSF"},
                        {16, BACK, "KSF"},
                        {33, BACK, "KSF"},
                        {50, BACK, "KSF"},
                        {66, {}, "KSF"}}},
        backspace_case{
            "EachNewPressRemovesOne",
            std::nullopt,
            "ABCD",
            {{0, BACK, "ABC"}, {20, {}, "ABC"}, {40, BACK, "AB"}, {60, {}, "AB"}, {80, BACK, "A"}}},
        // Without the system's settings: 500 ms, then every 33 ms.
        backspace_case{"HeldRepeatsAfterTheDelayThenAtTheRate",
                       std::nullopt,
                       "ABCDEFGH",
                       {{0, BACK, "ABCDEFG"},
                        {499, BACK, "ABCDEFG"},
                        {500, BACK, "ABCDEF"},
                        {532, BACK, "ABCDEF"},
                        {533, BACK, "ABCDE"},
                        // 566 and 599 both fell due since the last pass.
                        {600, BACK, "ABC"}}},
        // Windows' own defaults: delay 1 (500 ms), speed 31 (33 ms).
        backspace_case{"TheSystemsDefaultsGiveTheSameTiming",
                       std::pair<UINT, DWORD>{1, 31},
                       "ABCD",
                       {{0, BACK, "ABC"}, {499, BACK, "ABC"}, {500, BACK, "AB"}, {533, BACK, "A"}}},
        // Delay 0 is a quarter second, speed 0 about 2.5 a second (400 ms).
        backspace_case{"TheSlowestSettingsAreFollowed",
                       std::pair<UINT, DWORD>{0, 0},
                       "ABCD",
                       {{0, BACK, "ABC"},
                        {249, BACK, "ABC"},
                        {250, BACK, "AB"},
                        {649, BACK, "AB"},
                        {650, BACK, "A"}}},
        backspace_case{"SettingsOutOfRangeFallBackToTheDefaults",
                       std::pair<UINT, DWORD>{7, 99},
                       "ABC",
                       {{0, BACK, "AB"}, {499, BACK, "AB"}, {500, BACK, "A"}}},
        backspace_case{"ALongHoldEmptiesTheTextAndNoMore",
                       std::nullopt,
                       "ABCDEFGH",
                       {{0, BACK, "ABCDEFG"}, {60000, BACK, ""}, {60100, BACK, ""}}},
        backspace_case{"TheClockWrappingDoesNotStopTheRepeat",
                       std::nullopt,
                       "ABCD",
                       {{NEAR_WRAP, BACK, "ABC"},
                        {NEAR_WRAP + 499, BACK, "ABC"},
                        {NEAR_WRAP + 500, BACK, "AB"}}},
        // A letter new in the pass of a Backspace press is appended, then removed.
        backspace_case{"ALetterOfThePressPassIsRemovedALaterOneStays",
                       std::nullopt,
                       "A",
                       {{0, {DIK_BACK, DIK_K}, "A"}, {100, {DIK_BACK, DIK_K, DIK_L}, "AL"}}},
        // Pressed under Shift, Backspace was never pressed as the poll sees
        // it: held on after Shift, it does not act.
        backspace_case{"APressUnderShiftDoesNotRepeatAfterShift",
                       std::nullopt,
                       "ABC",
                       {{0, {DIK_LSHIFT, DIK_BACK}, "ABC"},
                        {100, BACK, "ABC"},
                        {1000, BACK, "ABC"},
                        {1100, {}, "ABC"},
                        {1200, BACK, "AB"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, AHoldCarriedIntoTheNextCaptureDoesNotRepeatThere) {
    standin::set_tick_count(0);
    state.typed_ident = "ABCD";
    capture_start_sequence();
    standin::set_scan_code_down(DIK_BACK, true);
    poll_keyboard();
    capture_stop_sequence();
    standin::set_tick_count(5000);
    capture_start_sequence();
    poll_keyboard();
    EXPECT_EQ(state.typed_ident, "ABC");
}

TEST_F(KeyboardTest, TheClockIsAskedOnlyWhileBackspaceIsDown) {
    capture_start_sequence();
    standin::set_scan_code_down(DIK_K, true);
    const auto first = standin::calls().size();
    poll_keyboard();
    for (const std::string& name : standin::call_names(first)) {
        EXPECT_NE(name, "GetTickCount");
        EXPECT_NE(name, "SystemParametersInfoA");
    }
}

} // namespace
