#include "flap_records.h"

#include "flap_routines.h"

using namespace flap;

extern "C" {

IMPORT_TABLE ImportTable = {{PANELS_IMPORT_ID, nullptr}, {0, nullptr}};

GAUGE_LINKAGE<2> Linkage = {
    GAUGE_MODULE_ID, module_init, module_deinit, 0, 0, 0, {&flaps_header, nullptr},
};

} // extern "C"

namespace flap {

PANELS* panels() {
    return panel_services(ImportTable);
}

MODULE_VAR flap_limit_var = {FLAP_LIMIT_VAR_ID, nullptr, TYPE_BOOL, 0.0, 0.0};
MODULE_VAR flap_handle_var = {FLAP_HANDLE_VAR_ID, nullptr, TYPE_BOOL, 0.0, 0.0};

namespace {

ELEMENT_HEADER* flaps_background_children[] = {&flaps_knob.header, nullptr};
ELEMENT_HEADER* flaps_elements[] = {&flaps_background.header, nullptr};

// One axis of the knob: no source variable of its own, the knob callback and
// the axis's range in knob units.
constexpr MOVING_AXIS knob_axis(FLOAT64 min, FLOAT64 max) {
    return {{0, nullptr, TYPE_BOOL, 0.0, 0.0}, flap_knob_cb, min, max, 0};
}

constexpr MOUSERECT area(MOUSE_RECT_TYPE type, PIXBOX box = {0, 0, 0, 0},
                         MOUSE_FUNCTION function = nullptr) {
    const bool clickable = function != nullptr;
    return {type,
            box,
            clickable ? CURSOR_HAND : CURSOR_NONE,
            0,
            clickable ? MOUSE_LEFTSINGLE : MOUSE_NONE,
            0,
            function,
            nullptr};
}

constexpr GAUGEHDR gauge_header() {
    GAUGEHDR h{};
    h.gauge_header_version = GAUGE_HEADER_VERSION_FS610;
    h.gauge_name = "KVB Flaps";
    h.elements_list = flaps_elements;
    h.query_routine = flaps_query;
    h.install_routine = flaps_install;
    h.initialize_routine = flaps_initialize;
    h.update_routine = flaps_update;
    h.generate_routine = flaps_generate;
    h.draw_routine = flaps_draw;
    h.kill_routine = flaps_kill;
    h.size_x_mm = 50;
    return h;
}

} // namespace

GAUGEHDR flaps_header = gauge_header();

ELEMENT_STATIC_IMAGE flaps_background = {{ELEMENT_TYPE_STATIC_IMAGE,
                                          BMP_FLAPS_BACKGROUND,
                                          {0, 0},
                                          {0, 0},
                                          {0, 0},
                                          &flaps_header,
                                          nullptr,
                                          flaps_background_children,
                                          nullptr,
                                          IMAGE_USE_TRANSPARENCY,
                                          0,
                                          0},
                                         {},
                                         nullptr,
                                         nullptr,
                                         {}};

// The knob slides only vertically, over 0 to 50 knob units.
ELEMENT_MOVING_IMAGE flaps_knob = {{ELEMENT_TYPE_MOVING_IMAGE,
                                    BMP_FLAPS_KNOB,
                                    {0, 3},
                                    {0, 0},
                                    {0, 0},
                                    &flaps_header,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE,
                                    0,
                                    0},
                                   knob_axis(0.0, 0.0),
                                   knob_axis(0.0, 50.0),
                                   0.0,
                                   0.0,
                                   0.0,
                                   0.0,
                                   {},
                                   {},
                                   nullptr,
                                   {}};

// Four click areas, one per flap setting, inside a parent covering the gauge.
MOUSERECT flaps_mouse_list[7] = {
    area(MOUSE_RECT_PARENT),
    area(MOUSE_RECT_CHILD, {0, 0, 178, 32}, mouse_flaps_0),
    area(MOUSE_RECT_CHILD, {0, 53, 178, 81}, mouse_flaps_1),
    area(MOUSE_RECT_CHILD, {0, 94, 178, 127}, mouse_flaps_2),
    area(MOUSE_RECT_CHILD, {0, 190, 178, 225}, mouse_flaps_3),
    area(MOUSE_RECT_END_PARENT),
    area(MOUSE_RECT_EOL),
};

} // namespace flap
