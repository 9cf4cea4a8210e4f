#include "hydraulic_records.h"

#include "hydraulic_routines.h"
#include "panel_records.h"

using namespace hydraulic;

extern "C" {

constinit IMPORT_TABLE ImportTable = {.panels = {.id = PANELS_IMPORT_ID}};

constinit GAUGE_LINKAGE<2> Linkage = {
    .module_id = GAUGE_MODULE_ID,
    .module_init = module_init,
    .module_deinit = module_deinit,
    .gauge_list = {&hydraulic_header, nullptr},
};

} // extern "C"

namespace hydraulic {

PANELS* panels() {
    return panel_services(ImportTable);
}

namespace {

constinit ELEMENT_HEADER* hydraulic_background_children[] = {&hydraulic_needle.header, nullptr};
constinit ELEMENT_HEADER* hydraulic_elements[] = {&hydraulic_background.header, nullptr};

} // namespace

constinit GAUGEHDR hydraulic_header = {
    .gauge_header_version = GAUGE_HEADER_VERSION_FS610,
    .gauge_name = "ZHQ Hydraulic Pressure",
    .elements_list = hydraulic_elements,
    .query_routine = hydraulic_routines::query,
    .install_routine = hydraulic_routines::install,
    .initialize_routine = hydraulic_routines::initialize,
    .update_routine = hydraulic_routines::update,
    .generate_routine = hydraulic_routines::generate,
    .draw_routine = hydraulic_routines::draw,
    .kill_routine = hydraulic_routines::kill,
    .size_x_mm = 100,
};

// An electrical failure zeroes the gauge.
constinit FAILURE_RECORD hydraulic_failures[2] = {
    {.key = FAIL_SYSTEM_ELECTRICAL, .action = FAIL_ACTION_ZERO},
    {.key = FAIL_NONE, .action = FAIL_ACTION_NONE},
};

// The dial's marks 0 to 5, from the left side through the top to the right;
// the panel services work out the angles.
constinit NONLINEARITY hydraulic_nonlinearity[6] = {
    {.pt = {31, 150}, .value = 0.0},     {.pt = {53, 81}, .value = 4096.0},
    {.pt = {117, 39}, .value = 8192.0},  {.pt = {193, 41}, .value = 12288.0},
    {.pt = {250, 88}, .value = 16384.0}, {.pt = {269, 150}, .value = 20480.0},
};

constinit ELEMENT_STATIC_IMAGE hydraulic_background = panel::static_image({
    .resource_id = BMP_HYDRAULIC_BACKGROUND,
    .gauge_header = &hydraulic_header,
    .next_element = hydraulic_background_children,
    .failure_systems = hydraulic_failures,
    .image_flags = IMAGE_USE_TRANSPARENCY | IMAGE_NO_STATIC_BLENDING,
});

// The needle turns about (6, 8) in its bitmap, placed on the dial's pivot.
constinit ELEMENT_NEEDLE hydraulic_needle = panel::needle(
    {
        .resource_id = BMP_HYDRAULIC_NEEDLE,
        .position = {151, 151},
        .offset = {6, 8},
        .gauge_header = &hydraulic_header,
        .failure_systems = hydraulic_failures,
        .image_flags = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE | IMAGE_NO_STATIC_BLENDING,
    },
    {
        // Only the id; the panel services refresh the value.
        .source_var = {.id = HYDRAULIC_PRESSURE_VAR_ID},
        .update_cb = hydraulic_needle_cb,
        .radius_x = 111,
        .radius_y = 9,
        .nonlinearity = hydraulic_nonlinearity,
        .max_degrees_per_tick = 6,
    });

// No click functions: the list carries only the help id of the whole gauge.
constinit MOUSERECT hydraulic_mouse_list[3] = {
    panel::mouse_parent({.help_id = HYDRAULIC_HELP_ID}),
    panel::mouse_end_parent(),
    panel::mouse_list_end(),
};

} // namespace hydraulic
