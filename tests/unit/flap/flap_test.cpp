// The flap gauge: the knob's update algorithm as sequences of updates and
// clicks, the handle conversion, and the routines' calls to the panel services.
#include "flap_records.h"
#include "flap_routines.h"
#include "flap_state.h"
#include "logging_services.h"
#include "throwing_services.h"
#include "unmasked_fp_exceptions.h"
#include "routine_calls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

using namespace flap;

namespace {

using namespace logging_services;

const std::string KEY_HOLD = "trigger_key_event 65599 0";
const HMODULE MODULE = reinterpret_cast<HMODULE>(std::uintptr_t{0x4000});

class Flaps : public ::testing::Test {
protected:
    void SetUp() override {
        services = logging_services::table({180, 244});
        record_names = {{&flaps_background.header, "background"},
                        {&flaps_knob.header, "knob"},
                        {flaps_mouse_list, "mouse_list"},
                        {&flaps_header, "header"},
                        {&flap_limit_var, "limit_var"},
                        {&flap_handle_var, "handle_var"},
                        {MODULE, "module"}};
        ImportTable.panels.pointer = &services;
        flap_handle_pos = 0;
        flap_target = 0;
        flap_knob_pos = 0;
        flap_limit_var.value = 0.0;
        flap_handle_var.value = 0.0;
        flaps_background.image_data.final_image = nullptr;
    }
    void TearDown() override {
        ImportTable.panels.pointer = nullptr;
        flaps_background.image_data.final_image = nullptr;
    }

    PANELS services{};
};

// One action of a sequence: an update with the simulator's handle and limit
// values, or a click on area `click`; then the knob, the target and the key
// events that action sent.
struct step {
    FLOAT64 handle;
    FLOAT64 limit;
    int click; // -1: an update
    UINT32 knob;
    UINT32 target;
    std::vector<std::string> keys;
};

struct sequence {
    const char* name;
    UINT32 knob;
    UINT32 target;
    std::vector<step> steps;
};

step update(FLOAT64 handle, FLOAT64 limit, UINT32 knob, UINT32 target,
            std::vector<std::string> keys = {}) {
    return {handle, limit, -1, knob, target, std::move(keys)};
}

step click(int area, UINT32 knob, UINT32 target, std::vector<std::string> keys) {
    return {0.0, 0.0, area, knob, target, std::move(keys)};
}

// `count` updates with the same handle, the knob moving one unit each.
std::vector<step> travel(FLOAT64 handle, UINT32 from, UINT32 to, UINT32 target) {
    std::vector<step> steps;
    for (UINT32 k = from; k != to;) {
        k = k < to ? k + 1 : k - 1;
        steps.push_back(update(handle, 0.0, k, target));
    }
    return steps;
}

std::vector<step> join(std::vector<std::vector<step>> parts) {
    std::vector<step> all;
    for (auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

const std::vector<sequence> sequences = {
    {"from load with the handle at 0 the knob reaches 3 in three updates after the first", 0, 0,
     join({{update(0, 0, 0, 3)}, travel(0, 0, 3, 3), {update(0, 0, 3, 3)}})},
    // The target changes after the knob moved, so the travel starts one update later.
    {"the handle moved above 10922 takes the knob from 3 to 48 in 45 updates", 3, 3,
     join({{update(16383, 0, 3, 48)}, travel(16383, 3, 48, 48), {update(16383, 0, 48, 48)}})},
    {"a handle at exactly 10922 and at 5461 gives 36 and 30",
     36,
     36,
     {update(10922, 0, 36, 36), update(5461, 0, 36, 30), update(5461, 0, 35, 30)}},
    {"with the limit at exactly 1.0 the knob drops two units and sends the hold each update",
     48,
     48,
     {update(16383, 1.0, 47, 36, {KEY_HOLD}), update(16383, 1.0, 45, 36, {KEY_HOLD}),
      update(16383, 1.0, 43, 36, {KEY_HOLD}), update(16383, 1.0, 41, 36, {KEY_HOLD}),
      update(16383, 1.0, 39, 36, {KEY_HOLD}), update(16383, 1.0, 37, 36, {KEY_HOLD}),
      update(16383, 1.0, 36, 36), update(16383, 1.0, 36, 36)}},
    // The extra unit down acts whatever the handle; the target of 36 needs a handle above 10922.
    {"with the limit at 1.0 a knob above 36 drops two units below any handle setting",
     40,
     30,
     {update(5461, 1.0, 38, 30, {KEY_HOLD}), update(5461, 1.0, 36, 30, {KEY_HOLD}),
      update(5461, 1.0, 35, 30), update(5461, 0.0, 34, 30)}},
    {"a limit of 0.999 has no effect",
     48,
     48,
     {update(16383, 0.999, 48, 48), update(16383, 1.0000000000000002, 48, 48)}},
    {"a handle between settings, or below the first, keeps the target",
     30,
     30,
     {update(8000, 0, 30, 30), update(-1, 0, 30, 30), update(10923, 0, 30, 48),
      update(10921, 0, 31, 48)}},
    {"a click sends its event even at that setting, and the next update derives the target "
     "again",
     3,
     3,
     {click(0, 3, 3, {"trigger_key_event 65595 0"}), click(3, 3, 48, {"trigger_key_event 65603 0"}),
      update(0, 0, 4, 3), update(0, 0, 3, 3), click(1, 3, 30, {"trigger_key_event 65597 0"}),
      click(2, 3, 36, {KEY_HOLD})}},
    // Truncation toward zero: -0.5 is the first setting, 10922.9 the third.
    {"the handle value is truncated toward zero",
     36,
     36,
     {update(-0.5, 0, 36, 3), update(10922.9, 0, 35, 36), update(5461.99, 0, 36, 30)}},
};

TEST_F(Flaps, UpdateSequences) {
    BOOL(PANEL_API* const areas[])
    (PIXPOINT*, FLAGS32) = {mouse_flaps_0, mouse_flaps_1, mouse_flaps_2, mouse_flaps_3};
    for (const auto& seq : sequences) {
        SCOPED_TRACE(seq.name);
        flap_knob_pos = seq.knob;
        flap_target = seq.target;
        for (std::size_t i = 0; i < seq.steps.size(); ++i) {
            const step& s = seq.steps[i];
            SCOPED_TRACE("step " + std::to_string(i + 1));
            service_log.clear();
            if (s.click < 0) {
                sim_values[FLAP_HANDLE_VAR_ID] = s.handle;
                sim_values[FLAP_LIMIT_VAR_ID] = s.limit;
                flaps_update();
            } else {
                PIXPOINT point{5, 5};
                EXPECT_EQ(areas[s.click](&point, MOUSE_LEFTSINGLE), FALSE);
            }
            EXPECT_EQ(flap_knob_pos, s.knob);
            EXPECT_EQ(flap_target, s.target);
            EXPECT_EQ(lines("trigger_key_event"), s.keys);
            EXPECT_EQ(flap_knob_cb(nullptr), static_cast<FLOAT64>(s.knob));
        }
    }
}

// The update looks up the limit, then the handle, and ends with the element
// list's update; the hold's key event comes between.
TEST_F(Flaps, UpdateCallsTheServicesInOrder) {
    flap_knob_pos = 48;
    flap_target = 48;
    sim_values[FLAP_LIMIT_VAR_ID] = 1.0;
    sim_values[FLAP_HANDLE_VAR_ID] = 16383.0;
    flaps_update();
    EXPECT_EQ(lines(),
              (std::vector<std::string>{"lookup_var limit_var 60", "lookup_var handle_var 328",
                                        KEY_HOLD, "element_list_update background"}));
    EXPECT_EQ(flap_handle_pos, 16383);
    EXPECT_EQ(flap_limit_var.value, 1.0);
}

TEST_F(Flaps, HandleValuesOutsideTheIntegersAreSafe) {
    constexpr SINT32 lowest = std::numeric_limits<SINT32>::min();
    constexpr SINT32 highest = std::numeric_limits<SINT32>::max();
    const struct {
        FLOAT64 value;
        SINT32 position;
    } cases[] = {
        {0.0, 0},
        {-0.9, 0},
        {10922.99, 10922},
        {-5461.5, -5461},
        {2147483647.0, highest},
        {2147483647.5, highest},
        {1e12, highest},
        {std::numeric_limits<FLOAT64>::infinity(), highest},
        {-2147483648.0, lowest},
        {-1e12, lowest},
        {-std::numeric_limits<FLOAT64>::infinity(), lowest},
        {std::numeric_limits<FLOAT64>::quiet_NaN(), lowest},
    };
    // With invalid operation and zero divide unmasked, as some add-ons leave
    // the FPU, none of these raises.
    unmasked_fp_exceptions unmasked;
    for (const auto& c : cases)
        EXPECT_EQ(handle_position(c.value), c.position) << c.value;

    // Far above the settings is the last setting; not a number is none.
    flap_target = 30;
    sim_values[FLAP_HANDLE_VAR_ID] = 1e12;
    flaps_update();
    EXPECT_EQ(flap_target, 48u);
    sim_values[FLAP_HANDLE_VAR_ID] = std::numeric_limits<FLOAT64>::quiet_NaN();
    flaps_update();
    EXPECT_EQ(flap_target, 48u);
}

TEST_F(Flaps, RoutinesForwardToTheirServicesInOrder) {
    expect_routine_calls({
        {"query",
         [] { EXPECT_EQ(flaps_routines::query(), &query_answer); },
         {"element_list_query background"}},
        {"install",
         [] { flaps_routines::install(MODULE); },
         {"element_list_install background module",
          "mouse_list_install mouse_list header installed_image 180x244",
          "mouse_list_register mouse_list header"}},
        {"initialize",
         [] { flaps_routines::initialize(); },
         {"element_list_initialize background"}},
        {"generate", [] { flaps_routines::generate(7); }, {"element_list_generate background 7"}},
        {"draw", [] { flaps_routines::draw(); }, {"element_list_plot background"}},
        {"kill",
         [] { flaps_routines::kill(); },
         {"element_list_kill background", "mouse_list_unregister mouse_list header"}},
    });
    // Kill and a later install keep the knob's values.
    EXPECT_EQ(flap_knob_pos, 0u);
    EXPECT_EQ(flap_target, 0u);
}

// A host whose install set up no image for the background still hands the
// mouse list a size to read.
TEST_F(Flaps, InstallWithoutAnInstalledImageGivesAZeroSize) {
    install_sets_image = false;
    flaps_routines::install(nullptr);
    ASSERT_EQ(service_log.size(), 3u);
    EXPECT_EQ(service_log[1].line, "mouse_list_install mouse_list header other 0x0");
}

TEST_F(Flaps, KnobValuesSurviveKillAndInstall) {
    flap_knob_pos = 17;
    flap_target = 48;
    flap_handle_pos = 16383;
    flaps_routines::kill();
    flaps_routines::install(nullptr);
    flaps_routines::initialize();
    EXPECT_EQ(flap_knob_pos, 17u);
    EXPECT_EQ(flap_target, 48u);
    EXPECT_EQ(flap_handle_pos, 16383);
}

TEST_F(Flaps, WithoutPanelServicesNothingIsCalled) {
    ImportTable.panels.pointer = nullptr;
    flap_knob_pos = 5;
    flaps_routines::install(nullptr);
    flaps_update();
    flaps_routines::kill();
    EXPECT_EQ(flaps_routines::query(), nullptr);
    EXPECT_EQ(mouse_flaps_3(nullptr, 0), FALSE);
    EXPECT_TRUE(service_log.empty());
    EXPECT_EQ(flap_knob_pos, 5u);
    EXPECT_EQ(flap_target, 48u);
}

// A service that throws ends the routine or click that called it, inside
// the module.
TEST_F(Flaps, AServiceThatThrowsEndsTheCallInsideTheModule) {
    services = throwing_services::table();
    EXPECT_EQ(run_every_routine(flaps_header, MODULE), nullptr);
    EXPECT_FALSE(mouse_flaps_3(nullptr, MOUSE_LEFTSINGLE));
    EXPECT_EQ(flap_target, KNOB_SETTING_3) << "set before the key event failed";
}

} // namespace
