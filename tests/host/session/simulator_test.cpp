// The simulator model both hosts share: lifecycles of version-800 and
// version-610 gauges, the element and mouse-list services, module variables
// and clicks. The display module's own records run here as the simulator
// would drive them; small fixture gauges show the call orders.
#include "fixture610.h"
#include "state/gauge_state.h"
#include "linkage/module_records.h"
#include "session/simulator.h"
#include "standin/control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace host;

namespace {

// A platform with fixed bitmap sizes whose current directory is the stand-in's.
class fake_platform : public host_platform {
public:
    std::map<ID32, PIXPOINT> sizes{{9763, {304, 180}}, {9764, {288, 119}}, {9765, {90, 25}},
                                   {4096, {304, 180}}, {4097, {90, 25}},   {4098, {288, 119}}};
    std::string cwd = "/home/pilot";

    void start(trace_sink) override {}
    module_file find_module_file(const std::string& s, bool, const std::string&) override {
        return {s, true};
    }
    module_binding load_module(const std::string&) override { throw module_error("none"); }
    void unload_module(const module_binding&) override {}
    std::optional<PIXPOINT> bitmap_size(HMODULE, ID32 id) override {
        auto it = sizes.find(id);
        return it == sizes.end() ? std::nullopt : std::optional<PIXPOINT>(it->second);
    }
    // What every surface holds: one pixel of this grey.
    std::uint8_t drawn_grey = 0;
    // The texts the next draw pass draws.
    std::vector<std::string> texts;

    std::unique_ptr<surface> create_surface(PIXPOINT) override {
        struct dc_surface : surface {
            const std::uint8_t& grey;
            HDC hdc = standin::create_device_context();
            explicit dc_surface(const std::uint8_t& g) : grey(g) {}
            HDC dc() const override { return hdc; }
            render::rgb_image picture() const override {
                return render::rgb_image(1, 1, {grey, grey, grey});
            }
        };
        return std::make_unique<dc_surface>(drawn_grey);
    }
    std::vector<std::string> end_draw() override { return texts; }
    std::string canonical_path(const std::string& p) override { return p; }
    bool is_folder(const std::string&) override { return true; }
    std::string current_directory() override { return cwd; }
    void set_current_directory(const std::string& p) override {
        cwd = p;
        standin::set_current_directory(standin::windows_path_of(p));
    }
    std::string default_sim_root() override { return {}; }
    void key(const key_info&, bool) override {}
};

struct Simulator : ::testing::Test {
    fake_platform platform;
    std::vector<std::string> trace;
    simulator sim{platform, [this](const std::string& line) { trace.push_back(line); }};

    void SetUp() override { standin::reset(); }
    void TearDown() override { sim.shutdown(); }
};

// ------------------------------------------------ the display module's gauges

const ELEMENT_STATIC_IMAGE* screen_of(const gauge_instance& v2) {
    return reinterpret_cast<const ELEMENT_STATIC_IMAGE*>(
        v2.header->elements_list[0]->next_element[0]);
}

module_binding vostrel_binding() {
    module_binding m;
    m.import_table = &ImportTable.panels;
    m.linkage = reinterpret_cast<LINKAGE_HEAD*>(&Linkage);
    m.resource_module = reinterpret_cast<HMODULE>(0x10000);
    return m;
}

TEST_F(Simulator, V2ClicksSwitchThePageAndV2OpenTogglesTheWindow) {
    vostrel::state = vostrel::gauge_state{};
    sim.attach(vostrel_binding());
    EXPECT_EQ(panel_services(ImportTable), services_table());

    sim.place("V2", "/sim");
    sim.place("V2_OPEN", "/sim");
    EXPECT_STREQ(vostrel::state.sim_root_path, "Z:\\sim"); // root was the current directory
    EXPECT_EQ(platform.cwd, "/home/pilot");                // and is no longer
    const ELEMENT_STATIC_IMAGE* screen = screen_of(sim.require("V2"));
    ASSERT_NE(screen->hdc, nullptr); // the DIB section of 0x20
    ASSERT_NE(screen->image_data.final_image, nullptr);
    EXPECT_EQ(screen->image_data.final_image->dim.x, 288);
    EXPECT_EQ(screen->image_data.final_image->dim.y, 119);
    EXPECT_EQ(vostrel::v2_screen.hdc, nullptr); // the instance's copy, not the module's record

    sim.click("V2", {80, 140}); // NAV
    EXPECT_EQ(vostrel::state.current_page, vostrel::PAGE_NAVAID);
    sim.click("V2", {80, 160}); // NAV's tall child, outside its parent
    sim.click("V2", {20, 140}); // APT
    EXPECT_EQ(vostrel::state.current_page, vostrel::PAGE_AIRPORT);
    sim.click("V2", {80, 160});
    EXPECT_EQ(vostrel::state.current_page, vostrel::PAGE_AIRPORT);

    sim.click("V2_OPEN", {40, 12});
    sim.click("V2_OPEN", {85, 12}); // beyond the button's 80 pixels
    EXPECT_EQ(trace, std::vector<std::string>{"window_toggle 20759"});

    sim.frame();
    EXPECT_TRUE(screen->header.image_flags & IMAGE_ON_SCREEN); // taken up again
    EXPECT_NE(vostrel::state.gdiplus_token, 0u);

    sim.remove("V2");
    EXPECT_EQ(vostrel::state.gdiplus_token, 0u);
    EXPECT_THROW(sim.click("V2", {20, 140}), usage_error);
}

// Two placements of V2, as a 2D panel and a second window hold them: each
// its own records and screen, the second one's lines named. Removing one
// leaves GDI+ to the other, which goes on drawing.
TEST_F(Simulator, V2PlacedTwiceHasTwoScreensAndOutlivesEitherRemoval) {
    vostrel::state = vostrel::gauge_state{};
    sim.attach(vostrel_binding());
    sim.place("V2", "/sim");
    sim.place("V2", "/sim", "second");
    gauge_instance& first = sim.require("V2");
    gauge_instance& second = sim.require("second");
    EXPECT_NE(first.header, second.header);
    EXPECT_NE(screen_of(first)->hdc, screen_of(second)->hdc);
    EXPECT_EQ(screen_of(second)->header.gauge_header, second.header);

    sim.click("second", {250, 140}); // ENTER: a request of the page, nothing traced
    sim.click("V2", {80, 140});      // NAV
    EXPECT_EQ(vostrel::state.current_page, vostrel::PAGE_NAVAID);
    EXPECT_THROW(sim.place("V2", "/sim"), usage_error);
    EXPECT_THROW(sim.place("V2_OPEN", "/sim", "second"), usage_error);

    sim.remove("V2");
    ASSERT_NE(vostrel::state.gdiplus_token, 0u);
    const std::size_t before = standin::calls().size();
    sim.frame();
    const std::vector<std::string> drawn = standin::call_names(before);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "GdipCreateFromHDC"), drawn.end());
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), "GdiplusShutdown"), drawn.end());
    sim.remove("second");
    EXPECT_EQ(vostrel::state.gdiplus_token, 0u);
}

TEST_F(Simulator, GaugesMustBeLoadedAndPlacedOnce) {
    sim.attach(vostrel_binding());
    EXPECT_THROW(sim.place("V3", ""), usage_error);
    EXPECT_THROW(sim.show("V2"), usage_error);
    sim.place("V2", "");
    EXPECT_THROW(sim.place("V2", ""), usage_error);
}

TEST_F(Simulator, AModuleWithoutAServicesEntryIsRefused) {
    IMPORT_ENTRY imports[] = {{0x10, nullptr}, {0, nullptr}};
    module_binding m = vostrel_binding();
    m.import_table = imports;
    EXPECT_THROW(sim.attach(m), module_error);
}

// ------------------------------------------------- a version-800 fixture gauge

std::vector<int> codes;
void PANEL_API recording_callback(GAUGEHDR*, SINT32 code, UINT32) {
    codes.push_back(code);
}

// A module of one version-800 gauge: its header, import table and linkage.
struct one_gauge_module {
    GAUGEHDR header{};
    IMPORT_ENTRY imports[2] = {{PANELS_IMPORT_ID, nullptr}, {0, nullptr}};
    GAUGE_LINKAGE<2> linkage{GAUGE_MODULE_ID, nullptr, nullptr, 0, 0, 0x800, {&header, nullptr}};

    one_gauge_module(const char* name, ELEMENT_HEADER** elements, GAUGE_CALLBACK callback) {
        header.gauge_header_version = GAUGE_HEADER_VERSION_FS800;
        header.gauge_name = name;
        header.elements_list = elements;
        header.gauge_callback = callback;
    }
    module_binding binding() {
        return {imports, reinterpret_cast<LINKAGE_HEAD*>(&linkage), nullptr, nullptr};
    }
};

TEST_F(Simulator, Version800LifecycleCodes) {
    static ELEMENT_STATIC_IMAGE image{{ELEMENT_TYPE_STATIC_IMAGE,
                                       4096,
                                       {0, 0},
                                       {},
                                       {},
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       0,
                                       0,
                                       0},
                                      {},
                                      nullptr,
                                      nullptr,
                                      {}};
    static ELEMENT_HEADER* elements[] = {&image.header, nullptr};
    static one_gauge_module module("G800", elements, recording_callback);
    sim.attach(module.binding());

    codes.clear();
    sim.place("G800", "");
    sim.frame();
    sim.frame();
    sim.remove("G800");
    EXPECT_EQ(codes, (std::vector<int>{2, 4, 14, 10, 10, 15, 12, 13}));
    EXPECT_EQ(image.image_data.final_image, nullptr);
}

// Under a session's directory condition every call runs in that directory,
// but a placement's calls in the root, and the host's own directory stays.
std::vector<std::string> directories;
void PANEL_API directory_callback(GAUGEHDR*, SINT32 code, UINT32) {
    char path[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, path);
    directories.push_back(std::to_string(code) + " " + path);
}

TEST_F(Simulator, TheConditionsDirectoryIsCurrentInEveryCallButAPlacements) {
    static ELEMENT_STATIC_IMAGE image{};
    image.header.element_type = ELEMENT_TYPE_STATIC_IMAGE;
    image.header.resource_id = 4096;
    static ELEMENT_HEADER* elements[] = {&image.header, nullptr};
    static one_gauge_module module("Where", elements, directory_callback);
    sim.attach(module.binding());
    call_conditions conditions;
    conditions.directory = "/elsewhere";
    sim.set_conditions(conditions);

    directories.clear();
    sim.place("Where", "/sim");
    sim.frame();
    sim.remove("Where");
    EXPECT_EQ(directories, (std::vector<std::string>{"2 Z:\\sim", "4 Z:\\sim", "14 Z:\\sim",
                                                     "10 Z:\\elsewhere", "15 Z:\\elsewhere",
                                                     "12 Z:\\elsewhere", "13 Z:\\elsewhere"}));
    EXPECT_EQ(platform.cwd, "/home/pilot");
}

// The screen a draw pass leaves is shown only when the pass cleared the
// image's IMAGE_ON_SCREEN bit; otherwise the host shows what it showed
// before: blank at first, later the last picture and texts taken up.
bool clear_on_draw = false;
void PANEL_API drawing_callback(GAUGEHDR* gauge, SINT32 code, UINT32) {
    if (code == PANEL_SERVICE_PRE_DRAW && clear_on_draw)
        gauge->elements_list[0]->image_flags &= ~IMAGE_ON_SCREEN;
}

TEST_F(Simulator, AScreenIsShownOnlyAfterADrawThatClearedItsBit) {
    static ELEMENT_STATIC_IMAGE screen{};
    screen.header.element_type = ELEMENT_TYPE_STATIC_IMAGE;
    screen.header.resource_id = 4096;
    screen.header.image_flags = IMAGE_CREATE_DIBSECTION;
    static ELEMENT_HEADER* elements[] = {&screen.header, nullptr};
    static one_gauge_module module("Screen", elements, drawing_callback);
    sim.attach(module.binding());
    auto grey_shown = [&] {
        const installed_image& image = *sim.require("Screen").images.at(0);
        return image.shown.empty() ? -1 : image.shown.at(0, 0).r;
    };
    sim.place("Screen", "");

    struct {
        bool clears;
        std::uint8_t drawn;
        int grey_shown;
        std::vector<std::string> shown_texts;
    } passes[] = {
        {false, 10, -1, {}},          // never taken up: blank
        {true, 20, 20, {"text 20"}},  // taken up
        {false, 30, 20, {"text 20"}}, // left flagged: the last one stays
        {true, 40, 40, {"text 40"}},
    };
    for (const auto& pass : passes) {
        clear_on_draw = pass.clears;
        platform.drawn_grey = pass.drawn;
        platform.texts = {"text " + std::to_string(pass.drawn)};
        sim.frame();
        EXPECT_EQ(grey_shown(), pass.grey_shown) << int(pass.drawn);
        EXPECT_EQ(sim.show("Screen"), pass.shown_texts) << int(pass.drawn);
        EXPECT_NE(sim.require("Screen").header->elements_list[0]->image_flags & IMAGE_ON_SCREEN,
                  0u);
    }
}

// ------------------------------------------------- a version-610 fixture gauge
// (tests/common/fixture610.cpp, which the Windows host's tests build into a
// module of its own)

IMPORT_ENTRY imports_610[] = {{PANELS_IMPORT_ID, nullptr}, {0, nullptr}};
GAUGE_LINKAGE<2> linkage_610{
    GAUGE_MODULE_ID, nullptr, nullptr, 0, 0, 0, {&fixture610::header, nullptr}};

module_binding binding_610() {
    return {imports_610, reinterpret_cast<LINKAGE_HEAD*>(&linkage_610),
            reinterpret_cast<HMODULE>(0x2000), nullptr};
}

TEST_F(Simulator, Version610ServicesInstallUpdateAndKill) {
    sim.attach(binding_610());
    sim.place("Fixture 610", "");
    EXPECT_EQ(sim.service_log(),
              (std::vector<std::string>{"element_list_query 4096", "element_list_install 4096",
                                        "mouse_list_install 304x180", "mouse_list_register",
                                        "element_list_initialize 4096"}));
    ASSERT_NE(fixture610::needle.needle_data.final_image, nullptr);
    EXPECT_EQ(fixture610::needle.needle_data.final_image->dim.x, 288);
    EXPECT_EQ(fixture610::knob.image_data.final_image->dim.y, 25);

    sim.set_var(150, 5.5);
    sim.set_var(328, 30);
    sim.set_var(60, 1.0);
    sim.frame();
    EXPECT_EQ(fixture610::seen_by_needle.id, 150u);
    EXPECT_EQ(fixture610::seen_by_needle.value, 5.5); // refreshed before its callback
    EXPECT_EQ(fixture610::mode_var.value, 1.0);
    EXPECT_EQ(sim.show("Fixture 610"),
              (std::vector<std::string>{"value 4098 11", "value 4097 0 31"}));

    sim.set_var(60, 0);
    sim.set_var(150, 0);
    sim.frame();
    EXPECT_EQ(sim.show("Fixture 610")[0], "value 4098 0"); // the last frame's values

    fixture610::mode_var.id = 61; // no value set: 0
    sim.set_var(60, 1.0);
    sim.frame();
    EXPECT_EQ(fixture610::mode_var.value, 0.0);
    fixture610::mode_var.id = 60;
    sim.set_var(60, 0);

    sim.click("Fixture 610", {12, 5});
    sim.click("Fixture 610", {10, 170}); // a child with an event and no function
    sim.click("Fixture 610", {10, 185}); // below the 180-pixel gauge
    EXPECT_EQ(trace, (std::vector<std::string>{"key_event 60 288", "key_event 69632 12",
                                               "key_event 69633 0"}));

    sim.remove("Fixture 610");
    EXPECT_EQ(fixture610::background.image_data.final_image, nullptr);
    EXPECT_EQ(fixture610::needle.needle_data.final_image, nullptr);
    EXPECT_EQ(sim.service_log().back(), "mouse_list_unregister");
}

TEST_F(Simulator, ReservedSlotsRecordTheirCall) {
    services_table()->reserved_low[3]();
    services_table()->reserved_high[0]();
    EXPECT_EQ(sim.service_log(),
              (std::vector<std::string>{"reserved_service 0xC", "reserved_service 0xA4"}));
}

} // namespace

// The fixture gauge's table is the one the host stores in its imports, and
// it has nothing to say about the module it is in.
PANELS* fixture610::panels() {
    return static_cast<PANELS*>(imports_610[0].pointer);
}
void fixture610::report_location() {}
