// Reading the key state: the state itself, and the bounded re-acquire after
// a failed read.
#include "input/keyboard_device.h"
#include "keyboard_fixture.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using namespace vostrel;
using namespace vostrel::testing;

namespace {

class Read : public KeyboardTest {
protected:
    void SetUp() override {
        KeyboardTest::SetUp();
        capture_start_sequence();
        standin::clear_calls();
    }
    long acquires() const {
        auto names = standin::call_names();
        return std::count(names.begin(), names.end(), "IDirectInputDevice8A::Acquire");
    }
};

TEST_F(Read, ASuccessfulReadDeliversTheStateByScanCode) {
    standin::set_scan_code_down(DIK_K, true);
    standin::set_scan_code_down(DIK_NUMPADENTER, true);
    key_state s{};
    s.fill(0x55);
    ASSERT_TRUE(read_keyboard_state(s));
    for (std::size_t k = 0; k < s.size(); ++k)
        EXPECT_EQ(s[k], k == DIK_K || k == DIK_NUMPADENTER ? 0x80 : 0x00) << k;
    EXPECT_EQ(standin::call_texts(),
              std::vector<std::string>{"IDirectInputDevice8A::GetDeviceState(256, " +
                                       ptr(s.data()) + ")"});
}

TEST_F(Read, WithoutADeviceNothingIsRead) {
    capture_stop_sequence();
    standin::clear_calls();
    key_state s{};
    EXPECT_FALSE(read_keyboard_state(s));
    EXPECT_TRUE(standin::calls().empty());
}

struct reacquire_case {
    const char* name;
    std::vector<HRESULT> acquire_results;
    long acquires;
};

void PrintTo(const reacquire_case& c, std::ostream* os) {
    *os << c.name;
}

class Reacquire : public Read, public ::testing::WithParamInterface<reacquire_case> {};

TEST_P(Reacquire, RepeatsOnlyWhileInputIsLostAndAtMostTheBound) {
    standin::script_result("IDirectInputDevice8A::GetDeviceState", DIERR_INPUTLOST);
    for (HRESULT hr : GetParam().acquire_results)
        standin::script_result("IDirectInputDevice8A::Acquire", hr);
    standin::set_scan_code_down(DIK_K, true);
    key_state s{};
    EXPECT_FALSE(read_keyboard_state(s));
    EXPECT_EQ(acquires(), GetParam().acquires);
}

const HRESULT LOST = DIERR_INPUTLOST;

INSTANTIATE_TEST_SUITE_P(
    Table, Reacquire,
    ::testing::Values(reacquire_case{"AcquiredAtOnce", {DI_OK}, 1},
                      reacquire_case{"OtherFailure", {E_FAIL, LOST}, 1},
                      reacquire_case{"LostTwiceThenAcquired", {LOST, LOST, DI_OK}, 3},
                      reacquire_case{"LostThenOtherFailure", {LOST, E_FAIL, LOST}, 2},
                      reacquire_case{"LostForEver", std::vector<HRESULT>(100, LOST),
                                     MAX_ACQUIRE_CALLS}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Read, ADeviceReacquiredAfterAFailedReadIsReadAtTheNextPoll) {
    standin::script_result("IDirectInputDevice8A::GetDeviceState", DIERR_INPUTLOST);
    standin::script_result("IDirectInputDevice8A::Acquire", DIERR_INPUTLOST);
    key_state s{};
    EXPECT_FALSE(read_keyboard_state(s));
    standin::set_scan_code_down(DIK_A, true);
    EXPECT_TRUE(read_keyboard_state(s));
    EXPECT_EQ(s[DIK_A], 0x80);
}

} // namespace
