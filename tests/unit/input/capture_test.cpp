// Start and stop sequences, the device open with its failures, and the
// module path they look the module up by.
#include "linkage/callbacks.h"
#include "linkage/mouse_functions.h"
#include "linkage/module_records.h"
#include "input/keyboard_device.h"
#include "input/keyboard_hook.h"
#include "keyboard_fixture.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using namespace vostrel;
using namespace vostrel::testing;

namespace {

class Capture : public KeyboardTest {
protected:
    std::vector<std::string> lookups() const {
        return {"FindWindowA(\"FS98MAIN\", null)", "GetModuleHandleExW(6, " + ptr(&keyboard) +
                                                       ", " + ptr(&keyboard.module_handle) + ")"};
    }
};

TEST_F(Capture, StartThenStopInstallsAndOpensThenRemovesAndReleasesInOrder) {
    capture_start_sequence();
    EXPECT_EQ(state.capture_active, 1);
    EXPECT_EQ(keyboard.hook_installed, 1);
    EXPECT_EQ(keyboard.sim_window, window);
    EXPECT_EQ(keyboard.module_handle, module);
    EXPECT_EQ(standin::installed_hooks(), 1);
    EXPECT_EQ(standin::live_keyboard_devices(), 1);
    HHOOK hook = keyboard.keyboard_hook;

    std::vector<std::string> expected = lookups();
    expected.push_back("GetCurrentThreadId()");
    expected.push_back("SetWindowsHookExA(2, " +
                       ptr(reinterpret_cast<const void*>(&keyboard_hook_proc)) + ", " +
                       ptr(module) + ", 1)");
    for (auto& s : lookups())
        expected.push_back(s);
    expected.push_back("DirectInput8Create(" + ptr(module) + ", 0x800, IID_IDirectInput8A, " +
                       ptr(&keyboard.direct_input) + ", null)");
    expected.push_back("IDirectInput8A::CreateDevice(GUID_SysKeyboard, " +
                       ptr(&keyboard.keyboard_device) + ", null)");
    expected.push_back("IDirectInputDevice8A::SetDataFormat(c_dfDIKeyboard)");
    expected.push_back("IDirectInputDevice8A::SetCooperativeLevel(" + ptr(window) + ", 6)");
    expected.push_back("IDirectInputDevice8A::Acquire()");
    EXPECT_EQ(standin::call_texts(), expected);

    const auto first = standin::calls().size();
    capture_stop_sequence();
    expected = lookups();
    expected.push_back("UnhookWindowsHookEx(" + ptr(hook) + ")");
    expected.push_back("IDirectInputDevice8A::Unacquire()");
    expected.push_back("IDirectInputDevice8A::Release()");
    expected.push_back("IDirectInput8A::Release()");
    EXPECT_EQ(standin::call_texts(first), expected);
    EXPECT_EQ(state.capture_active, 0);
    EXPECT_EQ(keyboard.hook_installed, 0);
    EXPECT_EQ(keyboard.keyboard_hook, hook) << "the handle is kept after removal";
    EXPECT_EQ(keyboard.keyboard_device, nullptr);
    EXPECT_EQ(keyboard.direct_input, nullptr);
    EXPECT_EQ(standin::installed_hooks(), 0);
    EXPECT_EQ(standin::live_keyboard_devices(), 0);
    EXPECT_EQ(standin::live_directinput_objects(), 0);
}

TEST_F(Capture, ARestartMakesAFreshHookAndDevice) {
    capture_start_sequence();
    HHOOK first_hook = keyboard.keyboard_hook;
    capture_stop_sequence();
    const auto first = standin::calls().size();
    capture_start_sequence();

    EXPECT_NE(keyboard.keyboard_hook, first_hook);
    EXPECT_NE(keyboard.keyboard_device, nullptr);
    EXPECT_EQ(standin::installed_hooks(), 1);
    EXPECT_EQ(standin::live_keyboard_devices(), 1);
    EXPECT_EQ(standin::live_directinput_objects(), 1);
    auto names = standin::call_names(first);
    EXPECT_EQ(std::count(names.begin(), names.end(), "DirectInput8Create"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "SetWindowsHookExA"), 1);
}

TEST_F(Capture, StopWhenOffOnlyLooksUpTheHandles) {
    capture_stop_sequence();
    EXPECT_EQ(standin::call_texts(), lookups());
    EXPECT_EQ(state.capture_active, 0);
}

TEST_F(Capture, TheHookIsInstalledOnceAndHandlesAreRefreshedOnEveryCall) {
    set_keyboard_hook(1);
    HWND other = standin::create_window("FS98MAIN");
    set_keyboard_hook(1);
    EXPECT_EQ(keyboard.sim_window, other);
    EXPECT_EQ(standin::installed_hooks(), 1);
    auto names = standin::call_names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "SetWindowsHookExA"), 1);
    set_keyboard_hook(0);
    set_keyboard_hook(0);
    names = standin::call_names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "UnhookWindowsHookEx"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "FindWindowA"), 4);
    EXPECT_EQ(std::count(names.begin(), names.end(), "GetModuleHandleExW"), 4);
}

// Windows may refuse the module's handle (a module path longer than it
// takes); a thread hook of the calling process needs none.
TEST_F(Capture, AHookRefusedWithTheModulesHandleIsInstalledWithoutIt) {
    standin::script_result("SetWindowsHookExA", 0);
    capture_start_sequence();
    EXPECT_EQ(keyboard.hook_installed, 1);
    EXPECT_EQ(standin::installed_hooks(), 1);
    std::vector<std::string> installs;
    for (const standin::call_record& call : standin::calls())
        if (call.name == "SetWindowsHookExA") installs.push_back(call.args);
    const std::string proc = ptr(reinterpret_cast<const void*>(&keyboard_hook_proc));
    EXPECT_EQ(installs, (std::vector<std::string>{"2, " + proc + ", " + ptr(module) + ", 1",
                                                  "2, " + proc + ", null, 1"}));
}

// As under Wine: the module's handle is refused for a hook when its file's
// path is past MAX_PATH; the hook is then installed without it and keeps the
// display's keys.
TEST_F(Capture, AModuleOnAPathPastMaxPathGetsItsHookWithoutItsHandle) {
    standin::set_program_module(module, "C:\\" + std::string(MAX_PATH, 'L') + "\\vostrel.gau");
    std::vector<std::string> refused;
    standin::on_hook_refused([&](int type, HINSTANCE with) {
        refused.push_back(std::to_string(type) + " " + ptr(with));
    });
    capture_start_sequence();
    EXPECT_EQ(refused, std::vector<std::string>{"2 " + ptr(module)});
    EXPECT_EQ(keyboard.hook_installed, 1);
    EXPECT_FALSE(standin::deliver_key_message('K', 0x00250001));
}

TEST_F(Capture, AFailedHookInstallLeavesItOffAndTheDeviceOpensAllTheSame) {
    standin::script_result("SetWindowsHookExA", 0, 2);
    capture_start_sequence();
    EXPECT_EQ(keyboard.hook_installed, 0);
    EXPECT_EQ(state.capture_active, 1);
    EXPECT_EQ(standin::live_keyboard_devices(), 1);
    // Keys reach the simulator unfiltered; the stop removes no hook.
    const auto first = standin::calls().size();
    capture_stop_sequence();
    auto names = standin::call_names(first);
    EXPECT_EQ(std::count(names.begin(), names.end(), "UnhookWindowsHookEx"), 0);
}

struct open_failure {
    const char* name;
    const char* failing; // scripted to fail (FindWindowA: to find no window)
    const char* text;
    std::vector<std::string> releases; // what the failure released, in order
};

void PrintTo(const open_failure& c, std::ostream* os) {
    *os << c.name;
}

class OpenFailure : public Capture, public ::testing::WithParamInterface<open_failure> {};

TEST_P(OpenFailure, RecordsItsTextReleasesWhatWasMadeAndKeepsCaptureOn) {
    const open_failure& f = GetParam();
    // No simulator window: both lookups of the start sequence find none.
    if (std::string(f.failing) == "FindWindowA")
        standin::script_result(f.failing, 0, 2);
    else
        standin::script_result(f.failing, E_FAIL);
    keyboard.input_error_text = "earlier failure";

    capture_start_sequence();

    EXPECT_EQ(keyboard.input_error_text, f.text);
    EXPECT_EQ(keyboard.direct_input, nullptr);
    EXPECT_EQ(keyboard.keyboard_device, nullptr);
    EXPECT_EQ(standin::live_directinput_objects(), 0);
    EXPECT_EQ(standin::live_keyboard_devices(), 0);
    EXPECT_EQ(state.capture_active, 1);
    EXPECT_EQ(keyboard.hook_installed, 1);
    EXPECT_EQ(standin::installed_hooks(), 1);

    std::vector<std::string> released;
    for (auto& name : standin::call_names())
        if (name.find("Release") != std::string::npos ||
            name.find("Unacquire") != std::string::npos ||
            name.find("Acquire") != std::string::npos)
            released.push_back(name);
    EXPECT_EQ(released, f.releases);
}

const std::vector<std::string> device_and_object = {
    "IDirectInputDevice8A::Unacquire", "IDirectInputDevice8A::Release", "IDirectInput8A::Release"};

INSTANTIATE_TEST_SUITE_P(
    EachStep, OpenFailure,
    ::testing::Values(
        open_failure{"DirectInput8Create", "DirectInput8Create", "DirectInput failed", {}},
        open_failure{"CreateDevice",
                     "IDirectInput8A::CreateDevice",
                     "CreateDevice failed",
                     {"IDirectInput8A::Release"}},
        open_failure{"SetDataFormat", "IDirectInputDevice8A::SetDataFormat", "SetDataFormat failed",
                     device_and_object},
        open_failure{"SetCooperativeLevel", "IDirectInputDevice8A::SetCooperativeLevel",
                     "SetCooperativeLevel failed", device_and_object},
        open_failure{"NoSimulatorWindow", "FindWindowA", "SetCooperativeLevel failed",
                     device_and_object}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Capture, ANullModuleHandleIsPassedOnAsIs) {
    standin::set_program_module(nullptr);
    capture_start_sequence();
    EXPECT_EQ(keyboard.module_handle, nullptr);
    auto texts = standin::call_texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "DirectInput8Create(null, 0x800, IID_IDirectInput8A, " +
                            ptr(&keyboard.direct_input) + ", null)"),
              texts.end());
    EXPECT_EQ(standin::live_keyboard_devices(), 1);
}

// The module's own handle, whatever its file is called, wherever it was
// loaded from and whatever the root: an aircraft's panel folder holds its
// gauges under names of its own.
TEST_F(Capture, TheModuleUsesItsOwnHandleWhereverItsFileIs) {
    const HMODULE own = reinterpret_cast<HMODULE>(std::uintptr_t{0x6B000000});
    standin::set_program_module(own); // ROOT\GAUGES\vostrel.gau is another one
    for (const std::string& root :
         {std::string(SIM_ROOT), std::string(), "C:\\" + std::string(256, 'r')}) {
        SCOPED_TRACE(root.size());
        standin::clear_calls();
        set_sim_root(root);
        capture_start_sequence();
        EXPECT_EQ(keyboard.module_handle, own);
        const auto texts = standin::call_texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(),
                            "SetWindowsHookExA(2, " +
                                ptr(reinterpret_cast<const void*>(&keyboard_hook_proc)) + ", " +
                                ptr(own) + ", 1)"),
                  texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(),
                            "DirectInput8Create(" + ptr(own) + ", 0x800, IID_IDirectInput8A, " +
                                ptr(&keyboard.direct_input) + ", null)"),
                  texts.end());
        EXPECT_EQ(standin::live_keyboard_devices(), 1);
        capture_stop_sequence();
    }
}

TEST_F(Capture, KbdStartsAndStopsAndEnterEndsCaptureWithItsRequest) {
    mouse_capture_toggle(nullptr, 0);
    EXPECT_EQ(standin::installed_hooks(), 1);
    mouse_capture_toggle(nullptr, 0);
    EXPECT_EQ(standin::installed_hooks(), 0);
    EXPECT_EQ(standin::live_directinput_objects(), 0);

    mouse_capture_toggle(nullptr, 0);
    mouse_enter(nullptr, 0);
    EXPECT_EQ(state.enter_request, 1);
    EXPECT_EQ(state.capture_active, 0);
    EXPECT_EQ(standin::installed_hooks(), 0);
    EXPECT_EQ(standin::live_keyboard_devices(), 0);
}

// Neither hook nor device may outlive the display or the module.
TEST_F(Capture, DisconnectAndDeinitEndACaptureLeftOnAndLeaveOneOffAlone) {
    for (auto end : {+[] { v2_callback(&v2_header, PANEL_SERVICE_DISCONNECT, 0); },
                     +[] { Linkage.module_deinit(); }}) {
        standin::clear_calls();
        end();
        EXPECT_TRUE(standin::calls().empty()) << "nothing to end";
        capture_start_sequence();
        end();
        EXPECT_EQ(state.capture_active, 0);
        EXPECT_EQ(standin::installed_hooks(), 0);
        EXPECT_EQ(standin::live_directinput_objects(), 0);
        EXPECT_EQ(standin::live_keyboard_devices(), 0);
    }
}

// Capture is the module's, shown and polled by every display: one of two
// going away while the pilot types leaves it on; the last one ends it.
TEST_F(Capture, OnlyTheLastDisplaysDisconnectEndsCapture) {
    GAUGEHDR second = v2_header;
    for (bool second_goes_first : {true, false}) {
        GAUGEHDR* gone = second_goes_first ? &second : &v2_header;
        GAUGEHDR* stays = second_goes_first ? &v2_header : &second;
        v2_callback(&v2_header, PANEL_SERVICE_CONNECT_TO_WINDOW, 0);
        v2_callback(&second, PANEL_SERVICE_CONNECT_TO_WINDOW, 0);
        mouse_capture_toggle(nullptr, 0);
        v2_callback(gone, PANEL_SERVICE_DISCONNECT, 0);
        EXPECT_EQ(state.capture_active, 1) << second_goes_first;
        EXPECT_EQ(standin::installed_hooks(), 1);
        v2_callback(stays, PANEL_SERVICE_DISCONNECT, 0);
        EXPECT_EQ(state.capture_active, 0);
        EXPECT_EQ(standin::installed_hooks(), 0);
        EXPECT_EQ(standin::live_keyboard_devices(), 0);
    }
}

} // namespace
