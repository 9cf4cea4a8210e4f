// A simulator as the keyboard part finds it: its root, its main window, this
// module loaded as ROOT\GAUGES\vostrel.gau, and every module-wide value as at load.
#pragma once

#include "state/gauge_state.h"
#include "input/capture.h"
#include "state/keyboard_values.h"
#include "module_test.h"
#include "standin/control.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace vostrel::testing {

inline constexpr char SIM_ROOT[] = "C:\\Sim";

// A pointer as the stand-in's call log writes it.
inline std::string ptr(const void* p) {
    if (p == nullptr) return "null";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%llX",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(p)));
    return buffer;
}

class KeyboardTest : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        set_sim_root(SIM_ROOT);
        window = standin::create_window("FS98MAIN");
        module = reinterpret_cast<HMODULE>(std::uintptr_t{0x6A000000});
        standin::set_program_module(module);
    }
    // Whatever a test left on is ended, so no stand-in object outlives it.
    void TearDown() override { capture_stop_sequence(); }

    HWND window = nullptr;
    HMODULE module = nullptr;
};

} // namespace vostrel::testing
