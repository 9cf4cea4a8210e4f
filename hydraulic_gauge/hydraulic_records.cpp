#include "hydraulic_records.h"

#include "hydraulic_routines.h"

using namespace hydraulic;

extern "C" {

IMPORT_TABLE ImportTable = {{PANELS_IMPORT_ID, nullptr}, {0, nullptr}};

GAUGE_LINKAGE<2> Linkage = {
    GAUGE_MODULE_ID, module_init, module_deinit, 0, 0, 0, {&hydraulic_header, nullptr},
};

} // extern "C"

namespace hydraulic {

PANELS* panels() {
    return panel_services(ImportTable);
}

namespace {

ELEMENT_HEADER* hydraulic_background_children[] = {&hydraulic_needle.header, nullptr};
ELEMENT_HEADER* hydraulic_elements[] = {&hydraulic_background.header, nullptr};

constexpr GAUGEHDR gauge_header() {
    GAUGEHDR h{};
    h.gauge_header_version = GAUGE_HEADER_VERSION_FS610;
    h.gauge_name = "ZHQ Hydraulic Pressure";
    h.elements_list = hydraulic_elements;
    h.query_routine = hydraulic_query;
    h.install_routine = hydraulic_install;
    h.initialize_routine = hydraulic_initialize;
    h.update_routine = hydraulic_update;
    h.generate_routine = hydraulic_generate;
    h.draw_routine = hydraulic_draw;
    h.kill_routine = hydraulic_kill;
    h.size_x_mm = 100;
    return h;
}

constexpr MOUSERECT box_less(MOUSE_RECT_TYPE type, ID32 help_id = 0) {
    return {type, {0, 0, 0, 0}, CURSOR_NONE, help_id, MOUSE_NONE, 0, nullptr, nullptr};
}

} // namespace

GAUGEHDR hydraulic_header = gauge_header();

// An electrical failure zeroes the gauge.
FAILURE_RECORD hydraulic_failures[2] = {
    {FAIL_SYSTEM_ELECTRICAL, FAIL_ACTION_ZERO},
    {FAIL_NONE, FAIL_ACTION_NONE},
};

// The dial's marks 0 to 5, from the left side through the top to the right;
// the panel services work out the angles.
NONLINEARITY hydraulic_nonlinearity[6] = {
    {{31, 150}, 0.0, 0.0},     {{53, 81}, 4096.0, 0.0},   {{117, 39}, 8192.0, 0.0},
    {{193, 41}, 12288.0, 0.0}, {{250, 88}, 16384.0, 0.0}, {{269, 150}, 20480.0, 0.0},
};

ELEMENT_STATIC_IMAGE hydraulic_background = {{ELEMENT_TYPE_STATIC_IMAGE,
                                              BMP_HYDRAULIC_BACKGROUND,
                                              {0, 0},
                                              {0, 0},
                                              {0, 0},
                                              &hydraulic_header,
                                              nullptr,
                                              hydraulic_background_children,
                                              hydraulic_failures,
                                              IMAGE_USE_TRANSPARENCY | IMAGE_NO_STATIC_BLENDING,
                                              0,
                                              0},
                                             {},
                                             nullptr,
                                             nullptr,
                                             {}};

// The needle turns about (6, 8) in its bitmap, placed on the dial's pivot.
ELEMENT_NEEDLE hydraulic_needle = {
    {ELEMENT_TYPE_NEEDLE,
     BMP_HYDRAULIC_NEEDLE,
     {151, 151},
     {0, 0},
     {6, 8},
     &hydraulic_header,
     nullptr,
     nullptr,
     hydraulic_failures,
     IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE | IMAGE_NO_STATIC_BLENDING,
     0,
     0},
    // hydraulic_pressure_var: only the id; the panel services refresh the value.
    {HYDRAULIC_PRESSURE_VAR_ID, nullptr, TYPE_BOOL, 0.0, 0.0},
    hydraulic_needle_cb,
    {0, 0, 0},
    111,
    9,
    hydraulic_nonlinearity,
    6,
    6,
    0.0,
    0.0,
    {},
    nullptr,
    {}};

// No click functions: the list carries only the help id of the whole gauge.
MOUSERECT hydraulic_mouse_list[3] = {
    box_less(MOUSE_RECT_PARENT, HYDRAULIC_HELP_ID),
    box_less(MOUSE_RECT_END_PARENT),
    box_less(MOUSE_RECT_EOL),
};

} // namespace hydraulic
