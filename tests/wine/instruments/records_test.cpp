// The real Quillet.gau and test.gau as the simulator loads them: their
// exported records byte by byte, their bitmaps and version information, and
// their routines driven through a panel-services table of our own.
//
//     instrument_records flaps|hydraulic MODULE_PATH
//
// Every expected value is written here as the panel interface lays it out
// for a 32-bit process.
#include "export_names.h"
#include "logging_services.h"
#include "record_bytes.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <string>
#include <vector>

using namespace records;
namespace services = logging_services;

namespace {

using void_routine = void(__stdcall*)();
using query_routine = void*(__stdcall*)();
using install_routine = void(__stdcall*)(HMODULE);
using generate_routine = void(__stdcall*)(std::uint32_t);
using value_callback = double(__stdcall*)(void*);
using mouse_function = BOOL(__stdcall*)(void*, std::uint32_t);

// Byte offsets in the records as the panel interface lays them out for the
// simulator's 32-bit process (panel.h holds them there).
// The gauge header's seven routines, in their order.
constexpr std::size_t QUERY = offsetof(GAUGEHDR, query_routine),
                      INSTALL = offsetof(GAUGEHDR, install_routine),
                      INITIALIZE = offsetof(GAUGEHDR, initialize_routine),
                      UPDATE = offsetof(GAUGEHDR, update_routine),
                      GENERATE = offsetof(GAUGEHDR, generate_routine),
                      DRAW = offsetof(GAUGEHDR, draw_routine),
                      KILL = offsetof(GAUGEHDR, kill_routine);
constexpr std::size_t WORD_SIZE = 4;
constexpr std::size_t IMPORT_END = offsetof(IMPORT_TABLE, end);
constexpr std::size_t IMPORT_POINTER = offsetof(IMPORT_ENTRY, pointer);
constexpr std::size_t FIRST_GAUGE = offsetof(GAUGE_LINKAGE<2>, gauge_list);
constexpr std::size_t POSITION = offsetof(ELEMENT_HEADER, position);
constexpr std::size_t OFFSET = offsetof(ELEMENT_HEADER, offset);
constexpr std::size_t NEXT_LIST = offsetof(ELEMENT_HEADER, next_element);
constexpr std::size_t BOX = offsetof(MOUSERECT, relative_box);
constexpr std::size_t KNOB_X = offsetof(ELEMENT_MOVING_IMAGE, x);
constexpr std::size_t KNOB_Y = offsetof(ELEMENT_MOVING_IMAGE, y);
constexpr std::size_t NEEDLE_VAR = offsetof(ELEMENT_NEEDLE, source_var);

// "row 3" and the like; built by append, which GCC 12's restrict warning
// does not misread as "literal" + to_string does.
std::string numbered(const char* what, std::size_t n) {
    std::string text = what;
    text += std::to_string(n);
    return text;
}

template <typename Fn> Fn routine(const void* header, std::size_t offset) {
    return reinterpret_cast<Fn>(const_cast<void*>(ptr(header, offset)));
}

struct loaded {
    HMODULE module;
    unsigned char* import_table;
    const unsigned char* linkage;
    const unsigned char* header;
};

loaded load(const char* path) {
    loaded m{};
    m.module = LoadLibraryA(path);
    if (m.module == nullptr) {
        fail(std::string("LoadLibraryA ") + path + ": error " + std::to_string(GetLastError()));
        return m;
    }
    m.import_table = reinterpret_cast<unsigned char*>(GetProcAddress(m.module, "ImportTable"));
    m.linkage = reinterpret_cast<const unsigned char*>(GetProcAddress(m.module, "Linkage"));
    expect("ImportTable exported", m.import_table != nullptr);
    expect("Linkage exported", m.linkage != nullptr);
    return m;
}

// The two records and nothing else by name. ImportTable: (0xF, null) then
// (0, null); Linkage: module id 0x13, the two module routines, flags, status
// and version 0, then one gauge and null.
void check_exports(loaded& m) {
    expect("exports exactly ImportTable and Linkage", exports_only_the_records(m.module));
    expect_u32("ImportTable panels id", m.import_table, offsetof(IMPORT_ENTRY, id), 0xF);
    expect_u32("ImportTable panels pointer at load", m.import_table, IMPORT_POINTER, 0);
    expect_u32("ImportTable end id", m.import_table, IMPORT_END, 0);
    expect_u32("ImportTable end pointer", m.import_table, IMPORT_END + IMPORT_POINTER, 0);

    expect_u32("Linkage module id", m.linkage, offsetof(LINKAGE_HEAD, module_id), 0x13);
    expect("Linkage init routine",
           inside(m.module, ptr(m.linkage, offsetof(LINKAGE_HEAD, module_init))));
    expect("Linkage deinit routine",
           inside(m.module, ptr(m.linkage, offsetof(LINKAGE_HEAD, module_deinit))));
    expect_u32("Linkage flags", m.linkage, offsetof(LINKAGE_HEAD, flags), 0);
    expect_u32("Linkage status", m.linkage, offsetof(LINKAGE_HEAD, module_status), 0);
    expect_u32("Linkage version", m.linkage, offsetof(LINKAGE_HEAD, module_version), 0);
    expect("Linkage first gauge", inside(m.module, ptr(m.linkage, FIRST_GAUGE)));
    expect_u32("Linkage gauge list end", m.linkage, FIRST_GAUGE + WORD_SIZE, 0);
    m.header = static_cast<const unsigned char*>(ptr(m.linkage, FIRST_GAUGE));
    // Both module routines do nothing and return.
    routine<void_routine>(m.linkage, offsetof(LINKAGE_HEAD, module_init))();
    routine<void_routine>(m.linkage, offsetof(LINKAGE_HEAD, module_deinit))();
}

// A version-610 header: name, the one-element list, the seven routines, a
// reserved null, the width in millimetres and nothing else.
const unsigned char* check_header(const loaded& m, const char* name, std::uint32_t width_mm) {
    const unsigned char* h = m.header;
    expect_u32("header version", h, offsetof(GAUGEHDR, gauge_header_version), 610);
    expect_text("header name", static_cast<const char*>(ptr(h, offsetof(GAUGEHDR, gauge_name))),
                name);
    const void* list = ptr(h, offsetof(GAUGEHDR, elements_list));
    expect("header element list", inside(m.module, list));
    std::set<const void*> routines;
    for (std::size_t at = QUERY; at <= KILL; at += WORD_SIZE) {
        expect("header routine @" + std::to_string(at), inside(m.module, ptr(h, at)));
        routines.insert(ptr(h, at));
    }
    expect("seven distinct routines", routines.size() == 7);
    expect_u32("header reserved", h, offsetof(GAUGEHDR, reserved1), 0);
    expect_u32("header width mm", h, offsetof(GAUGEHDR, size_x_mm), width_mm);
    expect_zero("header after the width", h, offsetof(GAUGEHDR, size_y_mm), sizeof(GAUGEHDR));
    expect("element list end", ptr(list, WORD_SIZE) == nullptr);
    return static_cast<const unsigned char*>(ptr(list, 0));
}

struct element_header {
    std::uint32_t type, resource;
    std::int32_t x, y, offset_x, offset_y;
    const void* next_list;
    const void* failures;
    std::uint32_t image_flags;
};

void check_element(const std::string& what, const loaded& m, const unsigned char* e,
                   const element_header& want) {
    expect(what + " in the module", inside(m.module, e));
    expect_u32(what + " type", e, offsetof(ELEMENT_HEADER, element_type), want.type);
    expect_u32(what + " resource id", e, offsetof(ELEMENT_HEADER, resource_id), want.resource);
    expect_s32(what + " x", e, POSITION + offsetof(PIXPOINT, x), want.x);
    expect_s32(what + " y", e, POSITION + offsetof(PIXPOINT, y), want.y);
    expect_zero(what + " previous position", e, offsetof(ELEMENT_HEADER, previous_position),
                OFFSET);
    expect_s32(what + " offset x", e, OFFSET + offsetof(PIXPOINT, x), want.offset_x);
    expect_s32(what + " offset y", e, OFFSET + offsetof(PIXPOINT, y), want.offset_y);
    expect_ptr(what + " gauge header", e, offsetof(ELEMENT_HEADER, gauge_header), m.header);
    expect_u32(what + " previous element", e, offsetof(ELEMENT_HEADER, previous_element), 0);
    expect_ptr(what + " next elements", e, NEXT_LIST, want.next_list);
    expect_ptr(what + " failure records", e, offsetof(ELEMENT_HEADER, failure_systems),
               want.failures);
    expect_u32(what + " image flags", e, offsetof(ELEMENT_HEADER, image_flags), want.image_flags);
    expect_u32(what + " special instrumentation", e,
               offsetof(ELEMENT_HEADER, aircraft_special_instrumentation), 0);
    expect_u32(what + " reserved", e, offsetof(ELEMENT_HEADER, reserved), 0);
}

// The child list of an element: one element, then null.
const unsigned char* only_child(const std::string& what, const unsigned char* e) {
    const void* list = ptr(e, NEXT_LIST);
    if (list == nullptr) {
        fail(what + " has no next-element list");
        return nullptr;
    }
    expect(what + " next-element list end", ptr(list, WORD_SIZE) == nullptr);
    return static_cast<const unsigned char*>(ptr(list, 0));
}

struct mouse_row {
    std::uint32_t type;
    std::int32_t x, y, w, h, cursor;
    std::uint32_t help_id, flags, event_id;
    bool function;
};

std::vector<mouse_function> check_mouse_list(const loaded& m, const void* list,
                                             const std::vector<mouse_row>& rows) {
    std::vector<mouse_function> functions;
    if (!inside(m.module, list)) {
        fail("mouse list in the module");
        return functions;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto* r = static_cast<const unsigned char*>(list) + sizeof(MOUSERECT) * i;
        const mouse_row& w = rows[i];
        const std::string what = numbered("mouse row ", i + 1);
        expect_u32(what + " type", r, offsetof(MOUSERECT, rect_type), w.type);
        expect_s32(what + " box x", r, BOX + offsetof(PIXBOX, x), w.x);
        expect_s32(what + " box y", r, BOX + offsetof(PIXBOX, y), w.y);
        expect_s32(what + " box w", r, BOX + offsetof(PIXBOX, w), w.w);
        expect_s32(what + " box h", r, BOX + offsetof(PIXBOX, h), w.h);
        expect_s32(what + " cursor", r, offsetof(MOUSERECT, cursor), w.cursor);
        expect_u32(what + " help id", r, offsetof(MOUSERECT, help_id), w.help_id);
        expect_u32(what + " mouse flags", r, offsetof(MOUSERECT, mouse_flags), w.flags);
        expect_u32(what + " event id", r, offsetof(MOUSERECT, event_id), w.event_id);
        if (w.function) {
            expect(what + " function",
                   inside(m.module, ptr(r, offsetof(MOUSERECT, mouse_function))));
            functions.push_back(routine<mouse_function>(r, offsetof(MOUSERECT, mouse_function)));
        } else {
            expect_u32(what + " function", r, offsetof(MOUSERECT, mouse_function), 0);
        }
        expect_u32(what + " function data", r, offsetof(MOUSERECT, api_data), 0);
    }
    return functions;
}

// A bitmap resource: its size and 8 bits per pixel with a palette.
void check_bitmap(const loaded& m, unsigned id, std::int32_t width, std::int32_t height) {
    const std::string what = "bitmap " + std::to_string(id);
    HRSRC found = FindResourceA(m.module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2));
    if (found == nullptr) {
        fail(what + " missing");
        return;
    }
    const void* info = LockResource(LoadResource(m.module, found));
    expect_u32(what + " header size", info, offsetof(BITMAPINFOHEADER, biSize),
               sizeof(BITMAPINFOHEADER));
    expect_s32(what + " width", info, offsetof(BITMAPINFOHEADER, biWidth), width);
    expect_s32(what + " height", info, offsetof(BITMAPINFOHEADER, biHeight), height);
    expect_u32(what + " bits per pixel", info, offsetof(BITMAPINFOHEADER, biPlanes), 8 << 16 | 1);
    const std::uint32_t colours = u32(info, offsetof(BITMAPINFOHEADER, biClrUsed));
    expect(what + " palette", colours >= 1 && colours <= 256);
}

// The calls logged since the last check, then a fresh log.
void expect_calls(const std::string& what, const std::vector<std::string>& want) {
    const std::vector<std::string> got = services::lines();
    services::service_log.clear();
    if (got == want) return;
    std::string text = what + ": calls were";
    for (const auto& line : got)
        text += "\n    " + line;
    fail(text);
}

// The 32 bytes of a module variable record as the module stores it: the id
// and zeros.
void check_var_record(std::uint32_t id) {
    auto it = services::first_seen_vars.find(id);
    if (it == services::first_seen_vars.end()) {
        fail("variable " + std::to_string(id) + " never looked up");
        return;
    }
    expect_u32("variable record id", it->second.data(), offsetof(MODULE_VAR, id), id);
    expect_zero("variable " + std::to_string(id) + " record after the id", it->second.data(),
                offsetof(MODULE_VAR, id) + sizeof(ID32), sizeof(MODULE_VAR));
}

// The table the module's ImportTable points to while the test runs.
PANELS our_services{};

// Our services table into the module's ImportTable, then its install routine:
// element list, mouse list with the installed image's size, register. The
// mouse list it handed over, by the name "mouse_list" in the log from then on.
const void* install_through_our_services(loaded& m, const unsigned char* background,
                                         PIXPOINT installed_size) {
    our_services = services::table(installed_size);
    services::record_names = {
        {background, "background"}, {m.header, "header"}, {m.module, "module"}};
    void* table = &our_services;
    std::memcpy(m.import_table + IMPORT_POINTER, &table, WORD_SIZE);
    routine<install_routine>(m.header, INSTALL)(m.module);
    const auto& log = services::service_log;
    const void* mouse_list = log.size() > 1 ? log[1].record : nullptr;
    const std::string size =
        std::to_string(installed_size.x) + "x" + std::to_string(installed_size.y);
    expect_calls("install", {"element_list_install background module",
                             "mouse_list_install " + services::name_of(mouse_list) +
                                 " header installed_image " + size,
                             "mouse_list_register " + services::name_of(mouse_list) + " header"});
    if (mouse_list != nullptr) services::record_names[mouse_list] = "mouse_list";
    return mouse_list;
}

// ---------------------------------------------------------- Quillet.gau

// The records a test of the routines goes on with.
struct gauge_parts {
    const unsigned char* background;
    const unsigned char* child; // the knob, the needle
};

// Exports, header, background and knob with its two axes, bitmaps.
gauge_parts test_flap_records(loaded& m) {
    check_exports(m);
    const unsigned char* background = check_header(m, "KVB Flaps", 50);
    const unsigned char* knob = only_child("flaps_background", background);
    // The child list itself: one of the module's own records (its entries just above).
    expect("flaps_background child list in the module",
           inside(m.module, ptr(background, NEXT_LIST)));
    check_element("flaps_background", m, background,
                  {0, 4096, 0, 0, 0, 0, ptr(background, NEXT_LIST), nullptr, 0x1});
    expect_zero("flaps_background after the header", background, sizeof(ELEMENT_HEADER),
                sizeof(ELEMENT_STATIC_IMAGE));
    check_element("flaps_knob", m, knob, {5, 8192, 0, 3, 0, 0, nullptr, nullptr, 0x3});
    // Two axis groups: variable record (none), callback, minimum, maximum, a zero word.
    const void* knob_cb = ptr(knob, KNOB_X + offsetof(MOVING_AXIS, update_cb));
    expect("flap_knob_cb in the module", inside(m.module, knob_cb));
    expect_zero("knob x variable", knob, sizeof(ELEMENT_HEADER),
                KNOB_X + offsetof(MOVING_AXIS, update_cb));
    expect_zero("knob x after the callback", knob,
                KNOB_X + offsetof(MOVING_AXIS, update_cb) + WORD_SIZE,
                KNOB_X + offsetof(MOVING_AXIS, min));
    expect_f64("knob x minimum", knob, KNOB_X + offsetof(MOVING_AXIS, min), 0.0);
    expect_f64("knob x maximum", knob, KNOB_X + offsetof(MOVING_AXIS, max), 0.0);
    expect_zero("knob x end and y variable", knob, KNOB_X + offsetof(MOVING_AXIS, reserved),
                KNOB_Y + offsetof(MOVING_AXIS, update_cb));
    expect_ptr("knob y callback", knob, KNOB_Y + offsetof(MOVING_AXIS, update_cb), knob_cb);
    expect_zero("knob y after the callback", knob,
                KNOB_Y + offsetof(MOVING_AXIS, update_cb) + WORD_SIZE,
                KNOB_Y + offsetof(MOVING_AXIS, min));
    expect_f64("knob y minimum", knob, KNOB_Y + offsetof(MOVING_AXIS, min), 0.0);
    expect_f64("knob y maximum", knob, KNOB_Y + offsetof(MOVING_AXIS, max), 50.0);
    expect_zero("knob after the y maximum", knob, KNOB_Y + offsetof(MOVING_AXIS, reserved),
                sizeof(ELEMENT_MOVING_IMAGE));
    for (auto [id, w, h] : {std::tuple{4096u, 180, 244}, {8192u, 87, 70}, {8195u, 180, 244}})
        check_bitmap(m, id, w, h);
    return {background, knob};
}

// The routines through our services table: install, query, initialize,
// generate, draw. The click areas the installed mouse list holds.
std::vector<mouse_function> test_flap_install_and_draw(loaded& m, const gauge_parts& parts) {
    const void* mouse_list = install_through_our_services(m, parts.background, {180, 244});
    const auto areas = check_mouse_list(m, mouse_list,
                                        {{1, 0, 0, 0, 0, -1, 0, 0, 0, false},
                                         {2, 0, 0, 178, 32, 5, 0, 0x20000000, 0, true},
                                         {2, 0, 53, 178, 81, 5, 0, 0x20000000, 0, true},
                                         {2, 0, 94, 178, 127, 5, 0, 0x20000000, 0, true},
                                         {2, 0, 190, 178, 225, 5, 0, 0x20000000, 0, true},
                                         {3, 0, 0, 0, 0, -1, 0, 0, 0, false},
                                         {0, 0, 0, 0, 0, -1, 0, 0, 0, false}});

    void* answer = routine<query_routine>(m.header, QUERY)();
    expect("query returns the service's result", answer == &services::query_answer);
    routine<void_routine>(m.header, INITIALIZE)();
    routine<generate_routine>(m.header, GENERATE)(7);
    routine<void_routine>(m.header, DRAW)();
    expect_calls("query, initialize, generate, draw",
                 {"element_list_query background", "element_list_initialize background",
                  "element_list_generate background 7", "element_list_plot background"});
    return areas;
}

// From load with the handle at 0: the first update sets the target, the knob
// then travels to 3; the hold at the limit.
void test_flap_knob_travel(loaded& m, const gauge_parts& parts) {
    const unsigned char* knob = parts.child;
    const auto knob_value =
        routine<value_callback>(knob, KNOB_X + offsetof(MOVING_AXIS, update_cb));
    // The two variable records as the log names them: the first update's.
    std::string limit_var, handle_var;
    const double knob_after[] = {0, 1, 2, 3, 3};
    for (double want : knob_after) {
        routine<void_routine>(m.header, UPDATE)();
        const auto& log = services::service_log;
        if (limit_var.empty() && log.size() > 1) {
            expect("module variables in the module",
                   inside(m.module, log[0].record) && inside(m.module, log[1].record));
            limit_var = services::name_of(log[0].record);
            handle_var = services::name_of(log[1].record);
        }
        expect_calls("update",
                     {"lookup_var " + limit_var + " 60", "lookup_var " + handle_var + " 328",
                      "element_list_update background"});
        if (knob_value(nullptr) != want)
            fail("knob after update: " + std::to_string(knob_value(nullptr)) + ", want " +
                 std::to_string(want));
        expect("the y axis callback is the same",
               routine<value_callback>(knob, KNOB_Y + offsetof(MOVING_AXIS, update_cb))(nullptr) ==
                   want);
    }
    check_var_record(60);
    check_var_record(328);

    // The hold: the limit at exactly 1.0 with the handle above 10922 brings
    // a knob above 36 down two units and sends the third setting's event.
    services::sim_values[328] = 16383.0;
    for (int i = 0; i < 46; ++i)
        routine<void_routine>(m.header, UPDATE)();
    expect("knob at 48", knob_value(nullptr) == 48.0);
    services::sim_values[60] = 1.0;
    services::service_log.clear();
    routine<void_routine>(m.header, UPDATE)();
    expect("held knob at 47", knob_value(nullptr) == 47.0);
    expect_calls("held update",
                 {"lookup_var " + limit_var + " 60", "lookup_var " + handle_var + " 328",
                  "trigger_key_event " + std::to_string(0x1003F) + " 0",
                  "element_list_update background"});
}

// Each click area sends its event with 0 and returns 0; kill unregisters.
void test_flap_clicks_and_kill(loaded& m, const std::vector<mouse_function>& areas) {
    const std::uint32_t events[] = {0x1003B, 0x1003D, 0x1003F, 0x10043};
    for (std::size_t i = 0; i < areas.size() && i < 4; ++i) {
        std::int32_t point[2] = {10, 10};
        expect("mouse function result", areas[i](point, 0x20000000) == FALSE);
        expect_calls(numbered("click area ", i + 1),
                     {"trigger_key_event " + std::to_string(events[i]) + " 0"});
    }

    routine<void_routine>(m.header, KILL)();
    expect_calls("kill",
                 {"element_list_kill background", "mouse_list_unregister mouse_list header"});
}

// ------------------------------------------------------------- test.gau

std::string version_text(const std::vector<unsigned char>& info, const char* block,
                         const char* name) {
    char query[128];
    std::snprintf(query, sizeof query, "\\StringFileInfo\\%s\\%s", block, name);
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(info.data(), query, &value, &length) || value == nullptr) return "(none)";
    return static_cast<const char*>(value);
}

void check_version(const char* path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    if (size == 0) {
        fail("no version information");
        return;
    }
    std::vector<unsigned char> info(size);
    expect("GetFileVersionInfoA", GetFileVersionInfoA(path, 0, size, info.data()) != 0);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length) ||
        fixed == nullptr) {
        fail("no fixed version");
        return;
    }
    expect_u32("fixed signature", fixed, offsetof(VS_FIXEDFILEINFO, dwSignature), 0xFEEF04BD);
    expect_u32("file version high", fixed, offsetof(VS_FIXEDFILEINFO, dwFileVersionMS), 0x00010000);
    expect_u32("file version low", fixed, offsetof(VS_FIXEDFILEINFO, dwFileVersionLS), 0);
    expect_u32("product version high", fixed, offsetof(VS_FIXEDFILEINFO, dwProductVersionMS),
               0x00010000);
    expect_u32("product version low", fixed, offsetof(VS_FIXEDFILEINFO, dwProductVersionLS), 0);

    struct {
        WORD language, code_page;
    }* translation = nullptr;
    if (!VerQueryValueA(info.data(), "\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translation), &length) ||
        length < 4) {
        fail("no translation");
        return;
    }
    char block[16];
    std::snprintf(block, sizeof block, "%04x%04x", translation->language, translation->code_page);
    const struct {
        const char* name;
        const char* value;
    } texts[] = {{"FileDescription", "Flight Simulator 98 Gauge"},
                 {"ProductName", "ZHQ Hydraulic Pressure Gauge"},
                 {"FileVersion", "1.0.0"},
                 {"ProductVersion", "1.0.0"}};
    for (const auto& t : texts)
        expect_text(std::string("version ") + t.name, version_text(info, block, t.name).c_str(),
                    t.value);
}

// Exports, header, background with its failure list, needle with its
// nonlinearity table, bitmaps, version information.
gauge_parts test_hydraulic_records(loaded& m, const char* path) {
    check_exports(m);
    const unsigned char* background = check_header(m, "ZHQ Hydraulic Pressure", 100);
    const unsigned char* needle = only_child("hydraulic_background", background);
    // The child list itself: one of the module's own records (its entries just above).
    expect("hydraulic_background child list in the module",
           inside(m.module, ptr(background, NEXT_LIST)));
    const void* failures_list = ptr(background, offsetof(ELEMENT_HEADER, failure_systems));
    expect("hydraulic_failures in the module", inside(m.module, failures_list));
    expect_u32("failure key", failures_list, offsetof(FAILURE_RECORD, key), 1);
    expect_u32("failure action", failures_list, offsetof(FAILURE_RECORD, action), 2);
    expect_zero("failure end pair", failures_list, sizeof(FAILURE_RECORD),
                2 * sizeof(FAILURE_RECORD));
    check_element("hydraulic_background", m, background,
                  {0, 4096, 0, 0, 0, 0, ptr(background, NEXT_LIST), failures_list, 0x4001});
    expect_zero("hydraulic_background after the header", background, sizeof(ELEMENT_HEADER),
                sizeof(ELEMENT_STATIC_IMAGE));
    check_element("hydraulic_needle", m, needle,
                  {1, 8192, 151, 151, 6, 8, nullptr, failures_list, 0x4003});

    // The needle's part: source variable 150, callback, three zeros, 111
    // and 9, the nonlinearity table and its count, speed 6.
    expect_zero("needle before its variable", needle, sizeof(ELEMENT_HEADER), NEEDLE_VAR);
    expect_u32("needle variable id", needle, NEEDLE_VAR + offsetof(MODULE_VAR, id), 150);
    expect_zero("needle variable after the id", needle,
                NEEDLE_VAR + offsetof(MODULE_VAR, id) + sizeof(ID32),
                offsetof(ELEMENT_NEEDLE, update_cb));
    expect("hydraulic_needle_cb in the module",
           inside(m.module, ptr(needle, offsetof(ELEMENT_NEEDLE, update_cb))));
    expect_zero("needle three zero words", needle, offsetof(ELEMENT_NEEDLE, reserved_words),
                offsetof(ELEMENT_NEEDLE, radius_x));
    expect_u32("needle word 111", needle, offsetof(ELEMENT_NEEDLE, radius_x), 111);
    expect_u32("needle word 9", needle, offsetof(ELEMENT_NEEDLE, radius_y), 9);
    const void* table = ptr(needle, offsetof(ELEMENT_NEEDLE, nonlinearity));
    expect("hydraulic_nonlinearity in the module", inside(m.module, table));
    expect_u32("nonlinearity count", needle, offsetof(ELEMENT_NEEDLE, nonlinearity_count), 6);
    expect_u32("needle speed", needle, offsetof(ELEMENT_NEEDLE, max_degrees_per_tick), 6);
    expect_zero("needle after the speed", needle,
                offsetof(ELEMENT_NEEDLE, max_degrees_per_tick) + WORD_SIZE, sizeof(ELEMENT_NEEDLE));
    const struct {
        std::int32_t x, y;
        double value;
    } points[] = {{31, 150, 0.0},     {53, 81, 4096.0},   {117, 39, 8192.0},
                  {193, 41, 12288.0}, {250, 88, 16384.0}, {269, 150, 20480.0}};
    for (std::size_t i = 0; i < 6; ++i) {
        const std::string what = numbered("nonlinearity ", i + 1);
        expect_s32(what + " x", table,
                   sizeof(NONLINEARITY) * i + offsetof(NONLINEARITY, pt) + offsetof(PIXPOINT, x),
                   points[i].x);
        expect_s32(what + " y", table,
                   sizeof(NONLINEARITY) * i + offsetof(NONLINEARITY, pt) + offsetof(PIXPOINT, y),
                   points[i].y);
        expect_f64(what + " value", table, sizeof(NONLINEARITY) * i + offsetof(NONLINEARITY, value),
                   points[i].value);
        expect_f64(what + " degrees", table,
                   sizeof(NONLINEARITY) * i + offsetof(NONLINEARITY, degrees), 0.0);
    }
    check_bitmap(m, 4096, 302, 302);
    check_bitmap(m, 8192, 112, 17);
    check_version(path);
    return {background, needle};
}

// The needle callback limits the record's value and writes it back.
void test_hydraulic_needle_callback(const gauge_parts& parts) {
    const unsigned char* needle = parts.child;
    const auto needle_cb = routine<value_callback>(needle, offsetof(ELEMENT_NEEDLE, update_cb));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double value, shown;
    } values[] = {{0.0, 0.0},  {20480.0, 20480.0}, {30000.0, 20480.0},
                  {-5.0, 0.0}, {nan, 0.0},         {8192.5, 8192.5}};
    for (const auto& v : values) {
        unsigned char var[sizeof(MODULE_VAR)] = {150};
        std::memcpy(var + offsetof(MODULE_VAR, value), &v.value, sizeof v.value);
        const double shown = needle_cb(var);
        if (shown != v.shown || f64(var, offsetof(MODULE_VAR, value)) != v.shown)
            fail("needle callback on " + std::to_string(v.value) + ": " + std::to_string(shown) +
                 ", record " + std::to_string(f64(var, offsetof(MODULE_VAR, value))));
    }
}

// The routines through our services table, install to kill.
void test_hydraulic_routines(loaded& m, const gauge_parts& parts) {
    const void* mouse_list = install_through_our_services(m, parts.background, {302, 302});
    check_mouse_list(m, mouse_list,
                     {{1, 0, 0, 0, 0, -1, 0xA41B, 0, 0, false},
                      {3, 0, 0, 0, 0, -1, 0, 0, 0, false},
                      {0, 0, 0, 0, 0, -1, 0, 0, 0, false}});

    expect("query returns the service's result",
           routine<query_routine>(m.header, QUERY)() == &services::query_answer);
    routine<void_routine>(m.header, INITIALIZE)();
    routine<void_routine>(m.header, UPDATE)();
    routine<generate_routine>(m.header, GENERATE)(2);
    routine<void_routine>(m.header, DRAW)();
    routine<void_routine>(m.header, KILL)();
    expect_calls("query, initialize, update, generate, draw, kill",
                 {"element_list_query background", "element_list_initialize background",
                  "element_list_update background", "element_list_generate background 2",
                  "element_list_plot background", "mouse_list_unregister mouse_list header",
                  "element_list_kill background"});
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s flaps|hydraulic MODULE_PATH\n", argv[0]);
        return 2;
    }
    const std::string which = argv[1];
    if (which != "flaps" && which != "hydraulic") {
        std::fprintf(stderr, "usage: %s flaps|hydraulic MODULE_PATH\n", argv[0]);
        return 2;
    }
    loaded m = load(argv[2]);
    if (m.module == nullptr) return 1;
    if (which == "flaps") {
        const gauge_parts parts = test_flap_records(m);
        const std::vector<mouse_function> areas = test_flap_install_and_draw(m, parts);
        test_flap_knob_travel(m, parts);
        test_flap_clicks_and_kill(m, areas);
    } else {
        const gauge_parts parts = test_hydraulic_records(m, argv[2]);
        test_hydraulic_needle_callback(parts);
        test_hydraulic_routines(m, parts);
    }
    std::printf("%s: %d failed checks\n", argv[2], check::failures);
    return check::exit_code();
}
