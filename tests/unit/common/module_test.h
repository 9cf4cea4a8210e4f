// The display module as the simulator finds it after loading it, fresh for
// every test: each module-wide value as at load and the stand-in emptied.
// Suites derive their own fixtures from these.
#pragma once

#include "state/module_state.h"
#include "standin/control.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace vostrel::testing {

class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        standin::reset();
        reset_module_state();
    }

    // The simulator root as the module keeps it: a Windows path.
    static void set_sim_root(const std::string& windows_path) {
        ASSERT_LT(windows_path.size(), sizeof state.sim_root_path);
        std::snprintf(state.sim_root_path, sizeof state.sim_root_path, "%s", windows_path.c_str());
    }
};

// With a panel-services table of the test's own behind the module's
// ImportTable, every slot empty until the test fills it.
class ServicesTest : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        services = PANELS{};
        ImportTable.panels.pointer = &services;
    }
    void TearDown() override { ImportTable.panels.pointer = nullptr; }

    PANELS services{};
};

} // namespace vostrel::testing
