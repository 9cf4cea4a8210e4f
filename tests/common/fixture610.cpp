// The version-610 fixture gauge's records and routines (fixture610.h).
#include "fixture610.h"

#include "panel_records.h"

namespace fixture610 {

constinit MODULE_VAR mode_var = {.id = 60, .type = TYPE_FLOAT64};
MODULE_VAR seen_by_needle{};

namespace {

FLOAT64 PANEL_API needle_cb(MODULE_VAR* var) {
    seen_by_needle = *var;
    return var->value * 2;
}
FLOAT64 PANEL_API knob_cb(MODULE_VAR* var) {
    return var->value + 1;
}
BOOL PANEL_API on_click(PIXPOINT* point, FLAGS32 flags) {
    panels()->trigger_key_event(
        FUNCTION_CHILD_EVENT,
        static_cast<UINT32>(point->x + (flags == MOUSE_LEFTSINGLE ? 0 : 1000)));
    return FALSE;
}

} // namespace

// The needle and the knob read variables 150 and 328; the knob moves only
// vertically, over 0 to 50.
constinit ELEMENT_NEEDLE needle =
    panel::needle({.resource_id = 4098,
                   .position = {150, 90},
                   .gauge_header = &header,
                   .image_flags = IMAGE_USE_TRANSPARENCY},
                  {.source_var = {.id = 150, .type = TYPE_FLOAT64}, .update_cb = needle_cb});
constinit ELEMENT_MOVING_IMAGE knob = panel::moving_image(
    {.resource_id = 4097,
     .position = {0, 3},
     .gauge_header = &header,
     .image_flags = IMAGE_USE_TRANSPARENCY},
    {.source_var = {.type = TYPE_FLOAT64}},
    {.source_var = {.id = 328, .type = TYPE_FLOAT64}, .update_cb = knob_cb, .max = 50});

namespace {
constinit ELEMENT_HEADER* children[] = {&needle.header, &knob.header, nullptr};
} // namespace

constinit ELEMENT_STATIC_IMAGE background = panel::static_image({
    .resource_id = 4096,
    .gauge_header = &header,
    .next_element = children,
    .image_flags = IMAGE_USE_TRANSPARENCY,
});

namespace {

constinit ELEMENT_HEADER* elements[] = {&background.header, nullptr};
constinit MOUSERECT mouse[] = {
    panel::mouse_parent(),
    panel::mouse_child({0, 0, 50, 20}, on_click),
    panel::mouse_event_child({0, 160, 50, 40}, EVENT_CHILD_EVENT),
    panel::mouse_end_parent(),
    panel::mouse_list_end(),
};

ELEMENT_HEADER* PANEL_API query() {
    return panels()->element_list_query(&background.header);
}
void PANEL_API install(HMODULE resources) {
    panels()->element_list_install(&background.header, resources);
    panels()->mouse_list_install(mouse, &header, &background.image_data.final_image->dim);
    panels()->mouse_list_register(mouse, &header);
}
void PANEL_API initialize() {
    panels()->element_list_initialize(&background.header);
    report_location();
}
void PANEL_API update() {
    panels()->lookup_var(&mode_var);
    panels()->element_list_update(&background.header);
    if (mode_var.value == 1.0 && needle.needle_data.final_image != nullptr)
        panels()->trigger_key_event(60, static_cast<UINT32>(needle.needle_data.final_image->dim.x));
}
void PANEL_API generate(UINT32 phase) {
    panels()->element_list_generate(&background.header, phase);
}
void PANEL_API draw() {
    panels()->element_list_plot(&background.header);
}
void PANEL_API kill() {
    panels()->element_list_kill(&background.header);
    panels()->mouse_list_unregister(mouse, &header);
}

} // namespace

constinit GAUGEHDR header = {
    .gauge_header_version = GAUGE_HEADER_VERSION_FS610,
    .gauge_name = "Fixture 610",
    .elements_list = elements,
    .query_routine = query,
    .install_routine = install,
    .initialize_routine = initialize,
    .update_routine = update,
    .generate_routine = generate,
    .draw_routine = draw,
    .kill_routine = kill,
    .size_x_mm = 50,
};

} // namespace fixture610
