// The simulator's panel interface as the three gauge modules use it: the
// exported records, gauge headers, elements, mouse lists, module variables and
// the panel-services table. Every record is laid out for the simulator's
// 32-bit process; the layout checks at the end hold that in the win32 build.
// Every field starts at zero, so that a record written with designated
// initialisers names only the fields that carry a value (panel_records.h).
#pragma once

#include "win_api.h"

#include <cstddef>
#include <cstdint>

// PANEL_API, the calling convention of every routine the simulator calls and
// of every panel service it provides, comes from win_api.h (stdcall on i686).

using FLOAT64 = double;
using FLAGS32 = std::uint32_t;
using ID32 = std::uint32_t;
using SINT32 = std::int32_t;
using UINT32 = std::uint32_t;

struct GAUGEHDR;
struct ELEMENT_HEADER;
struct MODULE_VAR;

struct PIXPOINT {
    SINT32 x{};
    SINT32 y{};
};

struct PIXBOX {
    SINT32 x{};
    SINT32 y{};
    SINT32 w{};
    SINT32 h{};
};

// ---------------------------------------------------------------- exports

// Identifier of the panel-services entry of ImportTable.
inline constexpr ID32 PANELS_IMPORT_ID = 0x0000000F;
// Module identifier every gauge module carries in its Linkage.
inline constexpr ID32 GAUGE_MODULE_ID = 0x13;

struct PANELS;

struct IMPORT_ENTRY {
    ID32 id{};
    void* pointer{};
};

// (identifier, pointer) pairs ending with (0, null); the simulator stores its
// panel-services table in the pointer of the 0xF entry when it loads the module.
struct IMPORT_TABLE {
    IMPORT_ENTRY panels{};
    IMPORT_ENTRY end{};
};

inline PANELS* panel_services(const IMPORT_TABLE& table) {
    return static_cast<PANELS*>(table.panels.pointer);
}

using MODULE_ROUTINE = void(PANEL_API*)();

// Linkage is followed by its null-ended gauge list; each module declares the
// record with a list of the right length through GAUGE_LINKAGE.
template <std::size_t N> struct GAUGE_LINKAGE {
    ID32 module_id{};
    MODULE_ROUTINE module_init{};
    MODULE_ROUTINE module_deinit{};
    FLAGS32 flags{};
    UINT32 module_status{};
    UINT32 module_version{};
    GAUGEHDR* gauge_list[N]{};
};

// How a host reads any module's Linkage without knowing its list length.
struct LINKAGE_HEAD {
    ID32 module_id{};
    MODULE_ROUTINE module_init{};
    MODULE_ROUTINE module_deinit{};
    FLAGS32 flags{};
    UINT32 module_status{};
    UINT32 module_version{};
};

// ------------------------------------------------------- module variables

enum MODULE_VAR_TYPE : UINT32 {
    TYPE_BOOL = 0,
    TYPE_UINT32 = 1,
    TYPE_SINT32 = 2,
    TYPE_FLOAT64 = 3,
};

// A simulator variable the module reads; lookup_var refreshes `value`.
struct MODULE_VAR {
    ID32 id{};
    void* value_pointer{};
    MODULE_VAR_TYPE type{};
    FLOAT64 value{};
    FLOAT64 previous{};
};

// Value callback of a needle or moving image: the record of its source
// variable in, the value to show out.
using MODULE_VAR_CB = FLOAT64(PANEL_API*)(MODULE_VAR* var);

// --------------------------------------------------------------- elements

enum ELEMENT_TYPE_ENUM : UINT32 {
    ELEMENT_TYPE_STATIC_IMAGE = 0,
    ELEMENT_TYPE_NEEDLE = 1,
    ELEMENT_TYPE_MOVING_IMAGE = 5,
};

// Image flags.
inline constexpr FLAGS32 IMAGE_USE_TRANSPARENCY = 0x00000001;
inline constexpr FLAGS32 IMAGE_USE_ERASE = 0x00000002;
inline constexpr FLAGS32 IMAGE_USE_BRIGHT = 0x00000004;
inline constexpr FLAGS32 IMAGE_CREATE_DIBSECTION = 0x00000020;
inline constexpr FLAGS32 IMAGE_NO_STATIC_BLENDING = 0x00004000;
inline constexpr FLAGS32 IMAGE_ON_SCREEN = 0x80000000;

// Failure keys and actions of a FAILURE_RECORD.
enum FAILURE_KEY : UINT32 { FAIL_NONE = 0, FAIL_SYSTEM_ELECTRICAL = 1 };
enum FAILURE_ACTION : UINT32 { FAIL_ACTION_NONE = 0, FAIL_ACTION_FREEZE = 1, FAIL_ACTION_ZERO = 2 };

struct FAILURE_RECORD {
    FAILURE_KEY key{};
    FAILURE_ACTION action{};
};

// A bitmap the panel services set up for an element.
struct IMAGE {
    FLAGS32 flags{};
    void* pixels{};
    void* palette{};
    PIXPOINT dim{}; // width, height in pixels
    SINT32 stride{};
    HDC hdc{};
    void* bitmap{};
    void* reserved{};
};

struct IMAGE_SET {
    IMAGE* final_image{};
    IMAGE* source_image{};
    IMAGE* reserved{};
};

// Header common to every element, in the simulator's field order.
struct ELEMENT_HEADER {
    ELEMENT_TYPE_ENUM element_type{};
    ID32 resource_id{};
    PIXPOINT position{};
    PIXPOINT previous_position{};
    PIXPOINT offset{};
    GAUGEHDR* gauge_header{};
    ELEMENT_HEADER* previous_element{};
    ELEMENT_HEADER** next_element{};
    FAILURE_RECORD* failure_systems{};
    FLAGS32 image_flags{};
    FLAGS32 aircraft_special_instrumentation{};
    FLAGS32 reserved{};
};

struct ELEMENT_STATIC_IMAGE {
    ELEMENT_HEADER header{};
    IMAGE_SET image_data{};
    HDC hdc{}; // set by the simulator for IMAGE_CREATE_DIBSECTION images
    void* save_buffer{};
    void* reserved[2]{};
};

// A needle turns about `offset` in its bitmap, placed at `position`, to the
// angle that the nonlinearity table gives for its callback's value.
struct NONLINEARITY {
    PIXPOINT pt{};
    FLOAT64 value{};
    FLOAT64 degrees{};
};

struct ELEMENT_NEEDLE {
    ELEMENT_HEADER header{};
    MODULE_VAR source_var{};
    MODULE_VAR_CB update_cb{};
    UINT32 reserved_words[3]{};
    SINT32 radius_x{}; // the pair 111, 9 of the needle record
    SINT32 radius_y{};
    NONLINEARITY* nonlinearity{};
    SINT32 nonlinearity_count{};
    SINT32 max_degrees_per_tick{};
    FLOAT64 save_degrees{};
    FLOAT64 reserved_value{};
    IMAGE_SET needle_data{};
    void* texture_data{};
    void* reserved[2]{};
};

// One axis of a moving image: source variable, callback and value range.
struct MOVING_AXIS {
    MODULE_VAR source_var{};
    MODULE_VAR_CB update_cb{};
    FLOAT64 min{};
    FLOAT64 max{};
    UINT32 reserved{};
};

struct ELEMENT_MOVING_IMAGE {
    ELEMENT_HEADER header{};
    MOVING_AXIS x{};
    MOVING_AXIS y{};
    FLOAT64 scale_x{};
    FLOAT64 scale_y{};
    FLOAT64 save_x{};
    FLOAT64 save_y{};
    IMAGE_SET image_data{};
    IMAGE_SET local_data{};
    void* save_buffer{};
    void* reserved[2]{};
};

// ------------------------------------------------------------ mouse lists

enum MOUSE_RECT_TYPE : UINT32 {
    MOUSE_RECT_EOL = 0,
    MOUSE_RECT_PARENT = 1,
    MOUSE_RECT_CHILD = 2,
    MOUSE_RECT_END_PARENT = 3,
};

enum CURSOR_TYPE : SINT32 {
    CURSOR_NONE = -1,
    CURSOR_NORMAL = 0,
    CURSOR_UPARROW = 1,
    CURSOR_DOWNARROW = 2,
    CURSOR_LEFTARROW = 3,
    CURSOR_RIGHTARROW = 4,
    CURSOR_HAND = 5,
    CURSOR_CROSSHAIR = 6,
    CURSOR_GRAB = 7,
};

inline constexpr FLAGS32 MOUSE_NONE = 0x00000000;
inline constexpr FLAGS32 MOUSE_RIGHTSINGLE = 0x80000000;
inline constexpr FLAGS32 MOUSE_MIDDLESINGLE = 0x40000000;
inline constexpr FLAGS32 MOUSE_LEFTSINGLE = 0x20000000;

using MOUSE_FUNCTION = BOOL(PANEL_API*)(PIXPOINT* relative_point, FLAGS32 mouse_flags);

struct MOUSERECT {
    MOUSE_RECT_TYPE rect_type{};
    PIXBOX relative_box{};
    CURSOR_TYPE cursor{};
    ID32 help_id{};
    FLAGS32 mouse_flags{};
    ID32 event_id{};
    MOUSE_FUNCTION mouse_function{};
    void* api_data{};
};

// ----------------------------------------------------------- gauge header

// Panel-service codes passed to a version-800 gauge callback.
enum PANEL_SERVICE : SINT32 {
    PANEL_SERVICE_PRE_QUERY = 0,
    PANEL_SERVICE_POST_QUERY = 1,
    PANEL_SERVICE_PRE_INSTALL = 2,
    PANEL_SERVICE_POST_INSTALL = 3,
    PANEL_SERVICE_PRE_INITIALIZE = 4,
    PANEL_SERVICE_POST_INITIALIZE = 5,
    PANEL_SERVICE_PRE_UPDATE = 6,
    PANEL_SERVICE_POST_UPDATE = 7,
    PANEL_SERVICE_PRE_GENERATE = 8,
    PANEL_SERVICE_POST_GENERATE = 9,
    PANEL_SERVICE_PRE_DRAW = 10,
    PANEL_SERVICE_POST_DRAW = 11,
    PANEL_SERVICE_PRE_KILL = 12,
    PANEL_SERVICE_POST_KILL = 13,
    PANEL_SERVICE_CONNECT_TO_WINDOW = 14,
    PANEL_SERVICE_DISCONNECT = 15,
};

inline constexpr UINT32 GAUGE_HEADER_VERSION_FS610 = 610;
inline constexpr UINT32 GAUGE_HEADER_VERSION_FS800 = 800;

using GAUGE_CALLBACK = void(PANEL_API*)(GAUGEHDR* gauge, SINT32 service_id, UINT32 extra_data);
using QUERY_ROUTINE = ELEMENT_HEADER*(PANEL_API*)();
using INSTALL_ROUTINE = void(PANEL_API*)(HMODULE resource_module);
using INITIALIZE_ROUTINE = void(PANEL_API*)();
using UPDATE_ROUTINE = void(PANEL_API*)();
using GENERATE_ROUTINE = void(PANEL_API*)(UINT32 phase);
using DRAW_ROUTINE = void(PANEL_API*)();
using KILL_ROUTINE = void(PANEL_API*)();

struct GAUGEHDR {
    UINT32 gauge_header_version{};
    const char* gauge_name{};
    ELEMENT_HEADER** elements_list{};
    QUERY_ROUTINE query_routine{};
    INSTALL_ROUTINE install_routine{};
    INITIALIZE_ROUTINE initialize_routine{};
    UPDATE_ROUTINE update_routine{};
    GENERATE_ROUTINE generate_routine{};
    DRAW_ROUTINE draw_routine{};
    KILL_ROUTINE kill_routine{};
    void* reserved1{};
    UINT32 size_x_mm{};
    UINT32 size_y_mm{};
    float x_adjust{};
    float y_adjust{};
    void* reserved2{};
    void* reserved3{};
    PIXPOINT position{};
    void* reserved4{};
    MOUSERECT* mouse_rect{};
    GAUGE_CALLBACK gauge_callback{};
    UINT32 user_data{};
    const char* parameters{};
    const char* usage{};
    SINT32 reserved5{};
    void* reserved6{};
};

// --------------------------------------------------------- panel services

// Slots of the simulator's services table by byte offset on the 32-bit
// simulator: slot N stands at 4 * N. Slots no module calls are reserved.
using ELEMENT_LIST_FN = void(PANEL_API*)(ELEMENT_HEADER* element);
using ELEMENT_LIST_QUERY_FN = ELEMENT_HEADER*(PANEL_API*)(ELEMENT_HEADER* element);
using ELEMENT_LIST_INSTALL_FN = void(PANEL_API*)(ELEMENT_HEADER* element, HMODULE resource_module);
using ELEMENT_LIST_GENERATE_FN = void(PANEL_API*)(ELEMENT_HEADER* element, UINT32 phase);
using MOUSE_LIST_INSTALL_FN = void(PANEL_API*)(MOUSERECT* list, GAUGEHDR* gauge, PIXPOINT* size);
using MOUSE_LIST_FN = void(PANEL_API*)(MOUSERECT* list, GAUGEHDR* gauge);
using PANEL_WINDOW_TOGGLE_FN = BOOL(PANEL_API*)(UINT32 window_id);
using TRIGGER_KEY_EVENT_FN = BOOL(PANEL_API*)(ID32 event_id, UINT32 value);
using LOOKUP_VAR_FN = void(PANEL_API*)(MODULE_VAR* var);
using RESERVED_SERVICE_FN = void(PANEL_API*)();

inline constexpr std::size_t PANEL_SERVICES_RESERVED_LOW = 0x60 / 4;

struct PANELS {
    RESERVED_SERVICE_FN reserved_low[PANEL_SERVICES_RESERVED_LOW]{}; // 0x00 .. 0x5C
    ELEMENT_LIST_QUERY_FN element_list_query{};                      // 0x60
    ELEMENT_LIST_INSTALL_FN element_list_install{};                  // 0x64
    ELEMENT_LIST_FN element_list_initialize{};                       // 0x68
    ELEMENT_LIST_FN element_list_update{};                           // 0x6C
    ELEMENT_LIST_GENERATE_FN element_list_generate{};                // 0x70
    ELEMENT_LIST_FN element_list_plot{};                             // 0x74
    ELEMENT_LIST_FN element_list_erase{};                            // 0x78
    ELEMENT_LIST_FN element_list_kill{};                             // 0x7C
    MOUSE_LIST_INSTALL_FN mouse_list_install{};                      // 0x80
    MOUSE_LIST_FN mouse_list_register{};                             // 0x84
    MOUSE_LIST_FN mouse_list_unregister{};                           // 0x88
    PANEL_WINDOW_TOGGLE_FN panel_window_toggle{};                    // 0x8C
    TRIGGER_KEY_EVENT_FN trigger_key_event{};                        // 0x90
    RESERVED_SERVICE_FN reserved_mid[3]{};                           // 0x94 .. 0x9C
    LOOKUP_VAR_FN lookup_var{};                                      // 0xA0
    RESERVED_SERVICE_FN reserved_high[8]{};                          // 0xA4 ..
};

// ------------------------------------------------------ 32-bit layout

#if PANEL_32BIT_LAYOUT
static_assert(sizeof(void*) == 4);
static_assert(sizeof(IMPORT_ENTRY) == 8 && sizeof(IMPORT_TABLE) == 16);
static_assert(sizeof(LINKAGE_HEAD) == 24 && offsetof(GAUGE_LINKAGE<1>, gauge_list) == 24);
static_assert(sizeof(PIXPOINT) == 8 && sizeof(PIXBOX) == 16);
static_assert(offsetof(MODULE_VAR, value) == 16 && sizeof(MODULE_VAR) == 32);
static_assert(sizeof(FAILURE_RECORD) == 8);
static_assert(sizeof(NONLINEARITY) == 24 && offsetof(NONLINEARITY, value) == 8);
static_assert(offsetof(ELEMENT_HEADER, position) == 8 && offsetof(ELEMENT_HEADER, offset) == 24);
static_assert(offsetof(ELEMENT_HEADER, gauge_header) == 32);
static_assert(offsetof(ELEMENT_HEADER, image_flags) == 48 && sizeof(ELEMENT_HEADER) == 60);
static_assert(offsetof(ELEMENT_STATIC_IMAGE, image_data) == 60);
static_assert(offsetof(ELEMENT_STATIC_IMAGE, hdc) == 72);
static_assert(offsetof(ELEMENT_NEEDLE, source_var) == 64);
static_assert(offsetof(ELEMENT_NEEDLE, update_cb) == 96);
static_assert(offsetof(ELEMENT_NEEDLE, reserved_words) == 100);
static_assert(offsetof(ELEMENT_NEEDLE, radius_x) == 112);
static_assert(offsetof(ELEMENT_NEEDLE, nonlinearity) == 120);
static_assert(offsetof(ELEMENT_NEEDLE, max_degrees_per_tick) == 128);
static_assert(offsetof(MOVING_AXIS, update_cb) == 32 && offsetof(MOVING_AXIS, min) == 40);
static_assert(sizeof(MOVING_AXIS) == 64);
static_assert(offsetof(ELEMENT_MOVING_IMAGE, x) == 64 && offsetof(ELEMENT_MOVING_IMAGE, y) == 128);
static_assert(sizeof(MOUSERECT) == 44 && offsetof(MOUSERECT, mouse_function) == 36);
static_assert(offsetof(GAUGEHDR, gauge_name) == 4 && offsetof(GAUGEHDR, elements_list) == 8);
static_assert(offsetof(GAUGEHDR, query_routine) == 12 && offsetof(GAUGEHDR, kill_routine) == 36);
static_assert(offsetof(GAUGEHDR, size_x_mm) == 44 && offsetof(GAUGEHDR, position) == 68);
static_assert(offsetof(GAUGEHDR, mouse_rect) == 80 && offsetof(GAUGEHDR, gauge_callback) == 84);
static_assert(offsetof(GAUGEHDR, user_data) == 88 && sizeof(GAUGEHDR) == 108);
static_assert(offsetof(PANELS, element_list_query) == 0x60);
static_assert(offsetof(PANELS, element_list_plot) == 0x74);
static_assert(offsetof(PANELS, element_list_kill) == 0x7C);
static_assert(offsetof(PANELS, mouse_list_install) == 0x80);
static_assert(offsetof(PANELS, mouse_list_unregister) == 0x88);
static_assert(offsetof(PANELS, panel_window_toggle) == 0x8C);
static_assert(offsetof(PANELS, trigger_key_event) == 0x90);
static_assert(offsetof(PANELS, lookup_var) == 0xA0);
#endif
