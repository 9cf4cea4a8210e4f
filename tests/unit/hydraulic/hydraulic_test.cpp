// The hydraulic gauge: the needle callback's limits and the routines' calls to
// the panel services.
#include "hydraulic_records.h"
#include "hydraulic_routines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace hydraulic;

namespace {

std::vector<std::string> service_log;
IMAGE installed_image{};
ELEMENT_HEADER query_answer{};

std::string name_of(const void* p) {
    if (p == &hydraulic_background.header) return "background";
    if (p == &hydraulic_needle.header) return "needle";
    if (p == hydraulic_mouse_list) return "mouse_list";
    if (p == &hydraulic_header) return "header";
    return "?";
}

ELEMENT_HEADER* PANEL_API fake_query(ELEMENT_HEADER* e) {
    service_log.push_back("query " + name_of(e));
    return &query_answer;
}
void PANEL_API fake_install(ELEMENT_HEADER* e, HMODULE module) {
    service_log.push_back("install " + name_of(e) + " " +
                          std::to_string(reinterpret_cast<std::uintptr_t>(module)));
    hydraulic_background.image_data.final_image = &installed_image;
}
void PANEL_API fake_initialize(ELEMENT_HEADER* e) {
    service_log.push_back("initialize " + name_of(e));
}
void PANEL_API fake_update(ELEMENT_HEADER* e) {
    service_log.push_back("update " + name_of(e));
}
void PANEL_API fake_generate(ELEMENT_HEADER* e, UINT32 phase) {
    service_log.push_back("generate " + name_of(e) + " " + std::to_string(phase));
}
void PANEL_API fake_plot(ELEMENT_HEADER* e) {
    service_log.push_back("plot " + name_of(e));
}
void PANEL_API fake_kill(ELEMENT_HEADER* e) {
    service_log.push_back("kill " + name_of(e));
}
void PANEL_API fake_mouse_install(MOUSERECT* list, GAUGEHDR* gauge, PIXPOINT* size) {
    std::string where = size == &installed_image.dim ? "installed image" : "other";
    service_log.push_back("mouse_install " + name_of(list) + " " + name_of(gauge) + " " + where +
                          " " + std::to_string(size->x) + "x" + std::to_string(size->y));
}
void PANEL_API fake_mouse_register(MOUSERECT* list, GAUGEHDR* gauge) {
    service_log.push_back("mouse_register " + name_of(list) + " " + name_of(gauge));
}
void PANEL_API fake_mouse_unregister(MOUSERECT* list, GAUGEHDR* gauge) {
    service_log.push_back("mouse_unregister " + name_of(list) + " " + name_of(gauge));
}
void PANEL_API fake_lookup(MODULE_VAR* var) {
    service_log.push_back("lookup_var " + std::to_string(var->id));
}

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

class HydraulicRoutines : public ::testing::Test {
protected:
    void SetUp() override {
        services.element_list_query = fake_query;
        services.element_list_install = fake_install;
        services.element_list_initialize = fake_initialize;
        services.element_list_update = fake_update;
        services.element_list_generate = fake_generate;
        services.element_list_plot = fake_plot;
        services.element_list_kill = fake_kill;
        services.mouse_list_install = fake_mouse_install;
        services.mouse_list_register = fake_mouse_register;
        services.mouse_list_unregister = fake_mouse_unregister;
        services.lookup_var = fake_lookup;
        ImportTable.panels.pointer = &services;
        installed_image = IMAGE{};
        installed_image.dim = {302, 302};
        service_log.clear();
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
    const struct {
        const char* routine;
        void (*run)();
        std::vector<std::string> calls;
    } cases[] = {
        {"query", [] { EXPECT_EQ(hydraulic_query(), &query_answer); }, {"query background"}},
        {"install",
         [] { hydraulic_install(reinterpret_cast<HMODULE>(std::uintptr_t{0x5000})); },
         {"install background 20480", "mouse_install mouse_list header installed image 302x302",
          "mouse_register mouse_list header"}},
        {"initialize", [] { hydraulic_initialize(); }, {"initialize background"}},
        {"update", [] { hydraulic_update(); }, {"update background"}},
        {"generate", [] { hydraulic_generate(3); }, {"generate background 3"}},
        {"draw", [] { hydraulic_draw(); }, {"plot background"}},
        {"kill",
         [] { hydraulic_kill(); },
         {"mouse_unregister mouse_list header", "kill background"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.routine);
        service_log.clear();
        c.run();
        EXPECT_EQ(service_log, c.calls);
    }
}

TEST_F(HydraulicRoutines, InstallWithoutAnInstalledImageGivesAZeroSize) {
    services.element_list_install = [](ELEMENT_HEADER*, HMODULE) {};
    hydraulic_install(nullptr);
    EXPECT_EQ(service_log, (std::vector<std::string>{"mouse_install mouse_list header other 0x0",
                                                     "mouse_register mouse_list header"}));
}

TEST_F(HydraulicRoutines, WithoutPanelServicesNothingIsCalled) {
    ImportTable.panels.pointer = nullptr;
    hydraulic_install(nullptr);
    hydraulic_update();
    hydraulic_kill();
    EXPECT_EQ(hydraulic_query(), nullptr);
    EXPECT_TRUE(service_log.empty());
}

} // namespace
