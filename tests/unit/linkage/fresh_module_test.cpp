// The base fixture gives every test the module as the simulator finds it after
// loading it, whatever the test before it left behind in the same process.
#include "display/display_painter.h"
#include "linkage/callbacks.h"
#include "linkage/mouse_functions.h"
#include "linkage/module_records.h"
#include "state/module_state.h"
#include "module_test.h"
#include "standin/control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace vostrel;

namespace {

// A fixture set up by hand, as GoogleTest sets up the next test of a binary.
// The DirectInput objects the test before it left open are given back when
// it ends, so that they do not leak.
class NextTest : public vostrel::testing::ModuleTest {
public:
    void set_up() {
        left_input_ = keyboard.direct_input;
        left_device_ = keyboard.keyboard_device;
        SetUp();
    }
    ~NextTest() override {
        if (left_device_ != nullptr) left_device_->Release();
        if (left_input_ != nullptr) left_input_->Release();
    }
    void TestBody() override {}

private:
    IDirectInput8A* left_input_ = nullptr;
    IDirectInputDevice8A* left_device_ = nullptr;
};

// Every module-wide value away from its value at load: a capture left on (hook
// and device), a display connected and drawn, a page loaded and requests set.
void leave_the_module_in_use() {
    standin::set_current_directory("C:\\Sim");
    standin::create_window("FS98MAIN");
    const HMODULE module = reinterpret_cast<HMODULE>(std::uintptr_t{0x6A000000});
    standin::set_program_module(module);
    v2_callback(&v2_header, PANEL_SERVICE_PRE_INSTALL, 0);
    v2_callback(&v2_header, PANEL_SERVICE_CONNECT_TO_WINDOW, 0);
    mouse_capture_toggle(nullptr, 0);
    mouse_navaid_page(nullptr, 0);
    mouse_up(nullptr, 0);
    const PIXPOINT size{288, 119};
    draw_display(standin::create_device_context(), &size);
    mouse_down(nullptr, 0);
    state.typed_ident = "KXYZ";
    state.runways.count = 3;
    state.runways.top = 2;
    state.runways.cursor_line = 4;
    state.navaids.tuned_line = NO_LINE;
    state.tuning_request = TUNE_NAVAID_VOR;
    keyboard.input_error_text = "DirectInput failed";
    keyboard.prev_key_state[0x25] = 0x80;
}

TEST(FreshModule, TheNextTestFindsEveryModuleWideValueAsAtLoad) {
    leave_the_module_in_use();
    ASSERT_EQ(state.capture_active, 1);
    ASSERT_EQ(keyboard.hook_installed, 1);
    ASSERT_NE(painter.surface_width, 0);

    NextTest next;
    next.set_up();

    const gauge_state at_load{};
    EXPECT_STREQ(state.sim_root_path, "");
    EXPECT_EQ(state.current_page, at_load.current_page);
    EXPECT_EQ(state.capture_active, 0);
    EXPECT_EQ(state.typed_ident, empty_text);
    EXPECT_EQ(state.down_request, 0);
    EXPECT_EQ(state.runways.count, 0);
    EXPECT_EQ(state.runways.top, 1);
    EXPECT_EQ(state.runways.cursor_line, 1);
    EXPECT_EQ(state.navaids.tuned_line, 0);
    EXPECT_EQ(state.tuning_request, 0);
    EXPECT_EQ(state.gdiplus_token, 0u);

    EXPECT_EQ(keyboard.direct_input, nullptr);
    EXPECT_EQ(keyboard.keyboard_device, nullptr);
    EXPECT_EQ(keyboard.sim_window, nullptr);
    EXPECT_EQ(keyboard.module_handle, nullptr);
    EXPECT_EQ(keyboard.keyboard_hook, nullptr);
    EXPECT_EQ(keyboard.hook_installed, 0);
    EXPECT_EQ(keyboard.input_error_text, empty_text);
    EXPECT_TRUE(std::all_of(keyboard.prev_key_state.begin(), keyboard.prev_key_state.end(),
                            [](BYTE b) { return b == 0; }));

    EXPECT_EQ(painter.surface_width, 0);
    EXPECT_EQ(painter.surface_height, 0);
}

// What a value left over breaks: the first KBD click of the next test must
// install a hook and open a device, as it does after a load.
TEST(FreshModule, ACaptureLeftOnDoesNotKeepTheNextTestsFirstClickFromCapturing) {
    leave_the_module_in_use();
    NextTest next;
    next.set_up();
    standin::create_window("FS98MAIN");

    mouse_capture_toggle(nullptr, 0);
    EXPECT_EQ(state.capture_active, 1);
    EXPECT_EQ(standin::installed_hooks(), 1);
    EXPECT_EQ(standin::live_keyboard_devices(), 1);
    const auto names = standin::call_names();
    EXPECT_NE(std::find(names.begin(), names.end(), "SetWindowsHookExA"), names.end());
    mouse_capture_toggle(nullptr, 0);
    EXPECT_EQ(standin::installed_hooks(), 0);
    EXPECT_EQ(standin::live_keyboard_devices(), 0);
}

} // namespace
