// The display module's linkage: service codes, the root capture, GDI+ start and
// stop, the draw pass's screen flag and the mouse functions.
#include "linkage/callbacks.h"
#include "data/navaid_reader.h"
#include "data/runway_reader.h"
#include "linkage/mouse_functions.h"
#include "state/gauge_state.h"
#include "linkage/module_records.h"
#include "logging_services.h"
#include "module_test.h"
#include "standin/control.h"
#include "throwing_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace vostrel;

namespace {

class ModuleLinkage : public vostrel::testing::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Each key event and window toggle logged with the stand-in's call
        // count when it came.
        logging_services::reset();
        logging_services::mark_source = [] { return standin::calls().size(); };
        services.panel_window_toggle = logging_services::panel_window_toggle;
        services.trigger_key_event = logging_services::trigger_key_event;
        v2_screen.hdc = nullptr;
        v2_screen.image_data.final_image = nullptr;
        v2_screen.header.image_flags = IMAGE_USE_BRIGHT | IMAGE_CREATE_DIBSECTION;
    }
    void TearDown() override {
        if (state.gdiplus_token != 0) v2_callback(&v2_header, PANEL_SERVICE_DISCONNECT, 0);
        ServicesTest::TearDown();
    }

    static std::string fingerprint() {
        return std::string(state.sim_root_path) + "|" + std::to_string(state.current_page) + "|" +
               std::to_string(state.capture_active) + "|" + std::to_string(state.enter_request) +
               std::to_string(state.up_request) + std::to_string(state.down_request) + "|" +
               std::to_string(state.gdiplus_token) + "|" + std::to_string(state.tuning_request);
    }
};

TEST_F(ModuleLinkage, ServiceCodesWithoutAnActionChangeNothingInEitherGauge) {
    v2_callback(&v2_header, PANEL_SERVICE_CONNECT_TO_WINDOW, 0);
    state.current_page = PAGE_NAVAID;
    state.up_request = 1;
    const std::string before = fingerprint();
    const auto calls_before = standin::calls().size();
    const UINT32 screen_flags = v2_screen.header.image_flags | IMAGE_ON_SCREEN;
    v2_screen.header.image_flags = screen_flags;

    for (SINT32 code : {0, 1, 3, 5, 6, 7, 8, 9, 11, 12, 13, 16, 17, 100, -1}) {
        v2_callback(&v2_header, code, 0);
        v2_open_callback(&v2_open_header, code, 0);
    }
    // The button gauge does nothing at connect, disconnect or draw either.
    for (SINT32 code : {10, 14, 15})
        v2_open_callback(&v2_open_header, code, 0);

    EXPECT_EQ(fingerprint(), before);
    EXPECT_EQ(standin::calls().size(), calls_before);
    EXPECT_EQ(v2_screen.header.image_flags, screen_flags);
}

TEST_F(ModuleLinkage, TheRootIsCapturedOnceByEitherGauge) {
    standin::set_current_directory("C:\\Sim");
    v2_open_callback(&v2_open_header, PANEL_SERVICE_PRE_INSTALL, 0);
    EXPECT_STREQ(state.sim_root_path, "C:\\Sim");

    standin::set_current_directory("C:\\Elsewhere");
    for (SINT32 code : {PANEL_SERVICE_PRE_INSTALL, PANEL_SERVICE_PRE_INITIALIZE}) {
        v2_callback(&v2_header, code, 0);
        v2_open_callback(&v2_open_header, code, 0);
    }
    EXPECT_STREQ(state.sim_root_path, "C:\\Sim");
    EXPECT_EQ(standin::call_names(), std::vector<std::string>{"GetCurrentDirectoryA"});
    EXPECT_EQ(standin::calls()[0].args.substr(0, 4), "260,");
}

// Either gauge alone on a panel takes the root at initialise when install
// could not.
TEST_F(ModuleLinkage, AFailedCaptureIsTriedAgainAtTheNextInstallOrInitialise) {
    struct {
        const char* gauge;
        GAUGE_CALLBACK callback;
        GAUGEHDR* header;
    } gauges[] = {{"V2", v2_callback, &v2_header}, {"V2_OPEN", v2_open_callback, &v2_open_header}};
    for (const auto& g : gauges) {
        state = gauge_state{};
        standin::script_result("GetCurrentDirectoryA", 0);
        standin::set_current_directory("C:\\Elsewhere");
        g.callback(g.header, PANEL_SERVICE_PRE_INSTALL, 0);
        EXPECT_STREQ(state.sim_root_path, "") << g.gauge;
        standin::set_current_directory("D:\\FS");
        g.callback(g.header, PANEL_SERVICE_PRE_INITIALIZE, 0);
        EXPECT_STREQ(state.sim_root_path, "D:\\FS") << g.gauge;
    }
}

TEST_F(ModuleLinkage, TheRootStaysWithinItsBuffer) {
    const std::string longest(259, 'r');
    standin::set_current_directory(longest);
    v2_callback(&v2_header, PANEL_SERVICE_PRE_INSTALL, 0);
    EXPECT_EQ(std::string(state.sim_root_path), longest);
    EXPECT_EQ(state.sim_root_path[259], '\0');

    // One character more does not fit: Windows leaves the buffer alone, and
    // a confirmed identifier then reads nothing (never the data folder at the
    // root of the current drive).
    state = gauge_state{};
    standin::set_current_directory("C:\\" + std::string(257, 'r'));
    v2_callback(&v2_header, PANEL_SERVICE_PRE_INSTALL, 0);
    EXPECT_STREQ(state.sim_root_path, "");
    standin::clear_calls();
    read_runway_data("KXYZ");
    read_navaid_data("KXYZ");
    EXPECT_TRUE(standin::call_texts().empty());
}

TEST_F(ModuleLinkage, GdiplusStartsOnceAndAgainAfterADisconnect) {
    v2_callback(&v2_header, PANEL_SERVICE_DISCONNECT, 0); // no token: nothing to stop
    EXPECT_TRUE(standin::calls().empty());

    v2_callback(&v2_header, PANEL_SERVICE_CONNECT_TO_WINDOW, 0);
    const ULONG_PTR first = state.gdiplus_token;
    v2_callback(&v2_header, PANEL_SERVICE_CONNECT_TO_WINDOW, 0);
    EXPECT_NE(first, 0u);
    EXPECT_EQ(state.gdiplus_token, first);
    EXPECT_EQ(standin::call_texts(),
              std::vector<std::string>{
                  "GdiplusStartup(" +
                  standin::calls()[0].args.substr(0, standin::calls()[0].args.find(',')) +
                  ", {1, null, 0, 0}, null)"});

    v2_callback(&v2_header, PANEL_SERVICE_DISCONNECT, 0);
    EXPECT_EQ(state.gdiplus_token, 0u);
    EXPECT_EQ(standin::calls().back().name, "GdiplusShutdown");

    v2_callback(&v2_header, PANEL_SERVICE_CONNECT_TO_WINDOW, 0);
    EXPECT_NE(state.gdiplus_token, 0u);
    EXPECT_NE(state.gdiplus_token, first);
    EXPECT_EQ(standin::call_names(),
              (std::vector<std::string>{"GdiplusStartup", "GdiplusShutdown", "GdiplusStartup"}));
}

// Two displays placed at once (a 2D panel and a second window), each with its
// own header: GDI+ lasts from the first connect to the last disconnect, so
// the display still shown draws after the other one went.
TEST_F(ModuleLinkage, GdiplusServesEveryConnectedDisplayUntilTheLastDisconnects) {
    GAUGEHDR first = v2_header, second = v2_header, never_connected = v2_header;
    IMAGE screen_image{};
    screen_image.dim = {288, 119};
    v2_screen.hdc = standin::create_device_context();
    v2_screen.image_data.final_image = &screen_image;

    v2_callback(&first, PANEL_SERVICE_CONNECT_TO_WINDOW, 0);
    v2_callback(&second, PANEL_SERVICE_CONNECT_TO_WINDOW, 0);
    v2_callback(&first, PANEL_SERVICE_CONNECT_TO_WINDOW, 0); // again: still one instance
    const ULONG_PTR token = state.gdiplus_token;
    v2_callback(&never_connected, PANEL_SERVICE_DISCONNECT, 0);
    v2_callback(&first, PANEL_SERVICE_DISCONNECT, 0);
    v2_callback(&first, PANEL_SERVICE_DISCONNECT, 0); // no longer connected
    EXPECT_EQ(state.gdiplus_token, token);
    EXPECT_EQ(standin::call_names(), std::vector<std::string>{"GdiplusStartup"});

    const std::size_t before_draw = standin::calls().size();
    v2_callback(&second, PANEL_SERVICE_PRE_DRAW, 0);
    const std::vector<std::string> drawn = standin::call_names(before_draw);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "GdipCreateFromHDC"), drawn.end());

    v2_callback(&second, PANEL_SERVICE_DISCONNECT, 0);
    EXPECT_EQ(state.gdiplus_token, 0u);
    const std::vector<std::string> names = standin::call_names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "GdiplusShutdown"), 1);
    EXPECT_EQ(names.back(), "GdiplusShutdown");
}

TEST_F(ModuleLinkage, AFailedStartupIsTriedAgainAtTheNextConnect) {
    standin::script_result("GdiplusStartup", Gdiplus::GenericError);
    v2_callback(&v2_header, PANEL_SERVICE_CONNECT_TO_WINDOW, 0);
    EXPECT_EQ(state.gdiplus_token, 0u);
    v2_callback(&v2_header, PANEL_SERVICE_CONNECT_TO_WINDOW, 0);
    EXPECT_NE(state.gdiplus_token, 0u);
}

TEST_F(ModuleLinkage, TheScreenIsFlaggedAsRedrawnAlsoWhenNothingWasDrawn) {
    v2_screen.header.image_flags |= IMAGE_ON_SCREEN;
    v2_callback(&v2_header, PANEL_SERVICE_PRE_DRAW, 0);
    EXPECT_EQ(v2_screen.header.image_flags, IMAGE_USE_BRIGHT | IMAGE_CREATE_DIBSECTION);
    EXPECT_EQ(standin::live_gdiplus_objects(), 0);
}

// A pass tunes what the previous pass asked for, then polls the keyboard,
// then draws; the request the page places now waits for the next pass.
TEST_F(ModuleLinkage, ADrawPassTunesThenPollsThenDraws) {
    standin::create_window("FS98MAIN");
    IMAGE screen_image{};
    screen_image.dim = {288, 119};
    v2_screen.hdc = standin::create_device_context();
    v2_screen.image_data.final_image = &screen_image;
    v2_callback(&v2_header, PANEL_SERVICE_CONNECT_TO_WINDOW, 0);
    mouse_capture_toggle(nullptr, MOUSE_LEFTSINGLE);
    ASSERT_EQ(state.capture_active, 1);

    state.runways.count = 1;
    state.runways.table[1] = runway_entry{"09", 7000, "X1", "110.30", 94.0, 92.0};
    state.runways.tuned_line = 1;
    state.tuning_request = TUNE_RUNWAY_ILS;
    const std::size_t start = standin::calls().size();
    v2_callback(&v2_header, PANEL_SERVICE_PRE_DRAW, 0);

    const auto names = standin::call_names();
    auto first = [&](const std::string& name) {
        for (std::size_t i = start; i < names.size(); ++i)
            if (names[i] == name) return i;
        return names.size();
    };
    const auto key_events = logging_services::calls_of("trigger_key_event");
    ASSERT_EQ(key_events.size(), 2u);
    EXPECT_EQ(key_events[0].mark, start); // before anything else of the pass
    EXPECT_LT(first("IDirectInputDevice8A::GetDeviceState"), first("GdipAlloc"));
    EXPECT_LT(first("GdipAlloc"), names.size());
    EXPECT_EQ(state.tuning_request, 0);

    // Enter with nothing typed marks the cursor's line: tuned in the next pass.
    mouse_capture_toggle(nullptr, MOUSE_LEFTSINGLE);
    state.runways.tuned_line = NO_LINE;
    mouse_enter(nullptr, MOUSE_LEFTSINGLE);
    v2_callback(&v2_header, PANEL_SERVICE_PRE_DRAW, 0);
    EXPECT_EQ(state.tuning_request, TUNE_RUNWAY_ILS);
    EXPECT_EQ(logging_services::calls_of("trigger_key_event").size(), 2u);
    v2_callback(&v2_header, PANEL_SERVICE_PRE_DRAW, 0);
    EXPECT_EQ(logging_services::calls_of("trigger_key_event").size(), 4u);
    EXPECT_EQ(standin::live_gdiplus_objects(), 0);
}

TEST_F(ModuleLinkage, ADrawPassWithoutAScreenElementSkipsDrawingAndFlagging) {
    ELEMENT_HEADER* no_elements[] = {nullptr};
    GAUGEHDR bare = v2_header;
    bare.elements_list = no_elements;
    v2_screen.hdc = standin::create_device_context();
    v2_screen.header.image_flags |= IMAGE_ON_SCREEN;
    v2_callback(&bare, PANEL_SERVICE_PRE_DRAW, 0);
    v2_callback(nullptr, PANEL_SERVICE_PRE_DRAW, 0);
    EXPECT_NE(v2_screen.header.image_flags & IMAGE_ON_SCREEN, 0u);
    EXPECT_TRUE(standin::calls().empty());
}

TEST_F(ModuleLinkage, PageButtonsSetThePageAndStepButtonsOnlyRaiseRequests) {
    EXPECT_FALSE(mouse_navaid_page(nullptr, MOUSE_LEFTSINGLE));
    EXPECT_EQ(state.current_page, PAGE_NAVAID);
    EXPECT_FALSE(mouse_airport_page(nullptr, MOUSE_LEFTSINGLE));
    EXPECT_EQ(state.current_page, PAGE_AIRPORT);
    EXPECT_FALSE(mouse_airport_page(nullptr, MOUSE_LEFTSINGLE));
    EXPECT_EQ(state.current_page, PAGE_AIRPORT);

    EXPECT_FALSE(mouse_up(nullptr, 0));
    EXPECT_FALSE(mouse_up(nullptr, 0));
    EXPECT_FALSE(mouse_down(nullptr, 0));
    EXPECT_EQ(state.up_request, 1);
    EXPECT_EQ(state.down_request, 1);
    EXPECT_EQ(state.enter_request, 0);
}

TEST_F(ModuleLinkage, EnterWithCaptureOffOnlySetsTheRequest) {
    EXPECT_FALSE(mouse_enter(nullptr, MOUSE_LEFTSINGLE));
    EXPECT_EQ(state.enter_request, 1);
    EXPECT_EQ(state.capture_active, 0);
    EXPECT_TRUE(standin::calls().empty());
    EXPECT_EQ(standin::installed_hooks(), 0);
    EXPECT_EQ(standin::live_keyboard_devices(), 0);
}

TEST_F(ModuleLinkage, TheOpenButtonTogglesTheDisplayWindowAndReturnsTheServicesAnswer) {
    EXPECT_TRUE(mouse_window_toggle(nullptr, MOUSE_LEFTSINGLE));
    logging_services::window_toggle_result = FALSE;
    EXPECT_FALSE(mouse_window_toggle(nullptr, MOUSE_LEFTSINGLE));
    EXPECT_EQ(logging_services::lines("panel_window_toggle"),
              (std::vector<std::string>{"panel_window_toggle 20759", "panel_window_toggle 20759"}));
}

// Every function the simulator calls keeps what goes wrong in it inside the
// module, a service that throws included.
static_assert(noexcept(v2_callback(nullptr, 0, 0)) && noexcept(v2_open_callback(nullptr, 0, 0)));
static_assert(noexcept(module_init()) && noexcept(module_deinit()));
static_assert(noexcept(mouse_airport_page(nullptr, 0)) && noexcept(mouse_navaid_page(nullptr, 0)));
static_assert(noexcept(mouse_up(nullptr, 0)) && noexcept(mouse_down(nullptr, 0)));
static_assert(noexcept(mouse_enter(nullptr, 0)) && noexcept(mouse_capture_toggle(nullptr, 0)));
static_assert(noexcept(mouse_window_toggle(nullptr, 0)));

TEST_F(ModuleLinkage, AServiceThatThrowsEndsTheCallInsideTheModule) {
    services = throwing_services::table();
    EXPECT_FALSE(mouse_window_toggle(nullptr, MOUSE_LEFTSINGLE));

    // The key event of a tuning request throws: the pass ends there, and the
    // request is carried out at the next pass.
    state.runways.table[1] = {"09", 7000, "ILS", "110.30", 94.0, 92.0};
    state.runways.count = 1;
    state.runways.tuned_line = 1;
    state.tuning_request = TUNE_RUNWAY_ILS;
    v2_callback(&v2_header, PANEL_SERVICE_PRE_DRAW, 0);
    services = PANELS{};
    services.trigger_key_event = logging_services::trigger_key_event;
    v2_callback(&v2_header, PANEL_SERVICE_PRE_DRAW, 0);
    EXPECT_EQ(
        logging_services::lines("trigger_key_event"),
        (std::vector<std::string>{"trigger_key_event 65716 92", "trigger_key_event 65708 69680"}));
    EXPECT_EQ(state.tuning_request, 0);
}

TEST_F(ModuleLinkage, LinkageListsBothGaugesAndTheServicesEntry) {
    EXPECT_EQ(ImportTable.panels.id, 0xFu);
    EXPECT_EQ(ImportTable.end.id, 0u);
    EXPECT_EQ(ImportTable.end.pointer, nullptr);
    EXPECT_EQ(Linkage.module_id, 0x13u);
    EXPECT_EQ(Linkage.module_version, 0x800u);
    EXPECT_EQ(Linkage.gauge_list[0], &v2_header);
    EXPECT_EQ(Linkage.gauge_list[1], &v2_open_header);
    EXPECT_EQ(Linkage.gauge_list[2], nullptr);
    EXPECT_STREQ(v2_header.gauge_name, "V2");
    EXPECT_STREQ(v2_open_header.gauge_name, "V2_OPEN");
    EXPECT_EQ(v2_header.elements_list[0]->next_element[0], &v2_screen.header);
    EXPECT_EQ(v2_screen.header.gauge_header, &v2_header);
}

} // namespace
