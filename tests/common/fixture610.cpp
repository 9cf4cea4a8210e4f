// The version-610 fixture gauge's records and routines (fixture610.h).
#include "fixture610.h"

namespace fixture610 {

MODULE_VAR mode_var{60, nullptr, TYPE_FLOAT64, 0, 0};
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

ELEMENT_NEEDLE needle{{ELEMENT_TYPE_NEEDLE,
                       4098,
                       {150, 90},
                       {},
                       {},
                       &header,
                       nullptr,
                       nullptr,
                       nullptr,
                       IMAGE_USE_TRANSPARENCY,
                       0,
                       0},
                      {150, nullptr, TYPE_FLOAT64, 0, 0},
                      needle_cb,
                      {},
                      0,
                      0,
                      nullptr,
                      0,
                      0,
                      0,
                      0,
                      {},
                      nullptr,
                      {}};
ELEMENT_MOVING_IMAGE knob{{ELEMENT_TYPE_MOVING_IMAGE,
                           4097,
                           {0, 3},
                           {},
                           {},
                           &header,
                           nullptr,
                           nullptr,
                           nullptr,
                           IMAGE_USE_TRANSPARENCY,
                           0,
                           0},
                          {{0, nullptr, TYPE_FLOAT64, 0, 0}, nullptr, 0, 0, 0},
                          {{328, nullptr, TYPE_FLOAT64, 0, 0}, knob_cb, 0, 50, 0},
                          0,
                          0,
                          0,
                          0,
                          {},
                          {},
                          nullptr,
                          {}};

namespace {
ELEMENT_HEADER* children[] = {&needle.header, &knob.header, nullptr};
} // namespace

ELEMENT_STATIC_IMAGE background{{ELEMENT_TYPE_STATIC_IMAGE,
                                 4096,
                                 {0, 0},
                                 {},
                                 {},
                                 &header,
                                 nullptr,
                                 children,
                                 nullptr,
                                 IMAGE_USE_TRANSPARENCY,
                                 0,
                                 0},
                                {},
                                nullptr,
                                nullptr,
                                {}};

namespace {

ELEMENT_HEADER* elements[] = {&background.header, nullptr};
MOUSERECT mouse[] = {
    {MOUSE_RECT_PARENT, {0, 0, 0, 0}, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
    {MOUSE_RECT_CHILD, {0, 0, 50, 20}, CURSOR_HAND, 0, MOUSE_LEFTSINGLE, 0, on_click, nullptr},
    {MOUSE_RECT_CHILD,
     {0, 160, 50, 40},
     CURSOR_HAND,
     0,
     MOUSE_LEFTSINGLE,
     EVENT_CHILD_EVENT,
     nullptr,
     nullptr},
    {MOUSE_RECT_END_PARENT, {}, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
    {MOUSE_RECT_EOL, {}, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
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

GAUGEHDR header = {GAUGE_HEADER_VERSION_FS610,
                   "Fixture 610",
                   elements,
                   query,
                   install,
                   initialize,
                   update,
                   generate,
                   draw,
                   kill,
                   nullptr,
                   50,
                   0,
                   0,
                   0,
                   nullptr,
                   nullptr,
                   {0, 0},
                   nullptr,
                   nullptr,
                   nullptr,
                   0,
                   nullptr,
                   nullptr,
                   0,
                   nullptr};

} // namespace fixture610
