// The hydraulic gauge: the needle callback's limits and the routines' calls to
// the panel services.
#include "hydraulic_records.h"
#include "hydraulic_routines.h"
#include "logging_services.h"
#include "routine_calls.h"
#include "throwing_services.h"
#include "unmasked_fp_exceptions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace hydraulic;

namespace {

using namespace logging_services;

const HMODULE MODULE = reinterpret_cast<HMODULE>(std::uintptr_t{0x5000});

TEST(HydraulicNeedle, ValuesAreLimitedToTheDialAndWrittenBack) {
    constexpr FLOAT64 inf = std::numeric_limits<FLOAT64>::infinity();
    const struct {
        FLOAT64 value;
        FLOAT64 shown;
    } cases[] = {
        {0.0, 0.0},
        {12288.0, 12288.0},
        {20480.0, 20480.0},
        {20480.000000000004, 20480.0},
        {1e300, 20480.0},
        {inf, 20480.0},
        {-0.001, 0.0},
        {-20481.0, 0.0},
        {-inf, 0.0},
        {std::numeric_limits<FLOAT64>::quiet_NaN(), 0.0},
        {-std::numeric_limits<FLOAT64>::quiet_NaN(), 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        MODULE_VAR var{HYDRAULIC_PRESSURE_VAR_ID, nullptr, TYPE_FLOAT64, c.value, 17.0};
        EXPECT_EQ(hydraulic_needle_cb(&var), c.shown);
        EXPECT_EQ(var.value, c.shown);
        EXPECT_FALSE(std::signbit(var.value));
        EXPECT_EQ(var.previous, 17.0);
        EXPECT_EQ(var.id, HYDRAULIC_PRESSURE_VAR_ID);
    }
}

// With invalid operation and zero divide unmasked, a value that is not a
// number or is infinite is limited as always and raises nothing.
TEST(HydraulicNeedle, ValuesThatAreNotNumbersRaiseNothingWithExceptionsUnmasked) {
    constexpr FLOAT64 inf = std::numeric_limits<FLOAT64>::infinity();
    constexpr FLOAT64 nan = std::numeric_limits<FLOAT64>::quiet_NaN();
    const struct {
        FLOAT64 value;
        FLOAT64 shown;
    } cases[] = {{nan, 0.0}, {-nan, 0.0}, {inf, PRESSURE_MAX}, {-inf, 0.0}, {100.0, 100.0}};
    unmasked_fp_exceptions unmasked;
    for (const auto& c : cases) {
        MODULE_VAR var{HYDRAULIC_PRESSURE_VAR_ID, nullptr, TYPE_FLOAT64, c.value, 0.0};
        const FLOAT64 shown = hydraulic_needle_cb(&var);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(shown), std::bit_cast<std::uint64_t>(c.shown));
    }
}

class HydraulicRoutines : public ::testing::Test {
protected:
    void SetUp() override {
        services = logging_services::table({302, 302});
        record_names = {{&hydraulic_background.header, "background"},
                        {&hydraulic_needle.header, "needle"},
                        {hydraulic_mouse_list, "mouse_list"},
                        {&hydraulic_header, "header"},
                        {MODULE, "module"}};
        ImportTable.panels.pointer = &services;
    }
    void TearDown() override {
        ImportTable.panels.pointer = nullptr;
        hydraulic_background.image_data.final_image = nullptr;
    }
    PANELS services{};
};

// Kill unregisters the mouse list before it kills the elements; update looks
// nothing up itself.
TEST_F(HydraulicRoutines, ForwardToTheirServicesInOrder) {
    expect_routine_calls({
        {"query",
         [] { EXPECT_EQ(hydraulic_routines::query(), &query_answer); },
         {"element_list_query background"}},
        {"install",
         [] { hydraulic_routines::install(MODULE); },
         {"element_list_install background module",
          "mouse_list_install mouse_list header installed_image 302x302",
          "mouse_list_register mouse_list header"}},
        {"initialize",
         [] { hydraulic_routines::initialize(); },
         {"element_list_initialize background"}},
        {"update", [] { hydraulic_routines::update(); }, {"element_list_update background"}},
        {"generate",
         [] { hydraulic_routines::generate(3); },
         {"element_list_generate background 3"}},
        {"draw", [] { hydraulic_routines::draw(); }, {"element_list_plot background"}},
        {"kill",
         [] { hydraulic_routines::kill(); },
         {"mouse_list_unregister mouse_list header", "element_list_kill background"}},
    });
}

TEST_F(HydraulicRoutines, InstallWithoutAnInstalledImageGivesAZeroSize) {
    services.element_list_install = [](ELEMENT_HEADER*, HMODULE) {};
    hydraulic_routines::install(nullptr);
    EXPECT_EQ(lines(), (std::vector<std::string>{"mouse_list_install mouse_list header other 0x0",
                                                 "mouse_list_register mouse_list header"}));
}

TEST_F(HydraulicRoutines, WithoutPanelServicesNothingIsCalled) {
    ImportTable.panels.pointer = nullptr;
    hydraulic_routines::install(nullptr);
    hydraulic_routines::update();
    hydraulic_routines::kill();
    EXPECT_EQ(hydraulic_routines::query(), nullptr);
    EXPECT_TRUE(service_log.empty());
}

// A service that throws ends the routine that called it, inside the module.
TEST_F(HydraulicRoutines, AServiceThatThrowsEndsTheCallInsideTheModule) {
    services = throwing_services::table();
    EXPECT_EQ(run_every_routine(hydraulic_header, MODULE), nullptr);
    EXPECT_TRUE(service_log.empty());
}

} // namespace
