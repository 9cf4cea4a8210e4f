#include "flap_records.h"

#include "flap_routines.h"
#include "panel_records.h"

using namespace flap;

extern "C" {

constinit IMPORT_TABLE ImportTable = {.panels = {.id = PANELS_IMPORT_ID}};

constinit GAUGE_LINKAGE<2> Linkage = {
    .module_id = GAUGE_MODULE_ID,
    .module_init = module_init,
    .module_deinit = module_deinit,
    .gauge_list = {&flaps_header, nullptr},
};

} // extern "C"

namespace flap {

PANELS* panels() {
    return panel_services(ImportTable);
}

// Only the ids; lookup_var fills in the rest.
constinit MODULE_VAR flap_limit_var = {.id = FLAP_LIMIT_VAR_ID};
constinit MODULE_VAR flap_handle_var = {.id = FLAP_HANDLE_VAR_ID};

namespace {

constinit ELEMENT_HEADER* flaps_background_children[] = {&flaps_knob.header, nullptr};
constinit ELEMENT_HEADER* flaps_elements[] = {&flaps_background.header, nullptr};

// One axis of the knob: no source variable of its own, the knob callback and
// the axis's range in knob units.
constexpr MOVING_AXIS knob_axis(FLOAT64 min, FLOAT64 max) {
    return {.update_cb = flap_knob_cb, .min = min, .max = max};
}

} // namespace

constinit GAUGEHDR flaps_header = {
    .gauge_header_version = GAUGE_HEADER_VERSION_FS610,
    .gauge_name = "KVB Flaps",
    .elements_list = flaps_elements,
    .query_routine = flaps_routines::query,
    .install_routine = flaps_routines::install,
    .initialize_routine = flaps_routines::initialize,
    .update_routine = flaps_update,
    .generate_routine = flaps_routines::generate,
    .draw_routine = flaps_routines::draw,
    .kill_routine = flaps_routines::kill,
    .size_x_mm = 50,
};

constinit ELEMENT_STATIC_IMAGE flaps_background = panel::static_image({
    .resource_id = BMP_FLAPS_BACKGROUND,
    .gauge_header = &flaps_header,
    .next_element = flaps_background_children,
    .image_flags = IMAGE_USE_TRANSPARENCY,
});

// The knob slides only vertically, over 0 to 50 knob units.
constinit ELEMENT_MOVING_IMAGE flaps_knob = panel::moving_image(
    {
        .resource_id = BMP_FLAPS_KNOB,
        .position = {0, 3},
        .gauge_header = &flaps_header,
        .image_flags = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE,
    },
    knob_axis(0.0, 0.0), knob_axis(0.0, 50.0));

// Four click areas, one per flap setting, inside a parent covering the gauge.
constinit MOUSERECT flaps_mouse_list[7] = {
    panel::mouse_parent(),
    panel::mouse_child({0, 0, 178, 32}, mouse_flaps_0),
    panel::mouse_child({0, 53, 178, 81}, mouse_flaps_1),
    panel::mouse_child({0, 94, 178, 127}, mouse_flaps_2),
    panel::mouse_child({0, 190, 178, 225}, mouse_flaps_3),
    panel::mouse_end_parent(),
    panel::mouse_list_end(),
};

} // namespace flap
