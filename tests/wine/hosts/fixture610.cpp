// A small version-610 gauge module for the Windows host's tests: every
// panel service it uses is called through the host's table, with the
// simulator's calling convention, so a wrong argument count or convention
// shows at once. Its bitmaps are the display module's, under other ids.
#include "panel.h"

#include <cstring>

extern "C" {
IMPORT_TABLE ImportTable = {{PANELS_IMPORT_ID, nullptr}, {0, nullptr}};
}

namespace {

PANELS* panels() {
    return panel_services(ImportTable);
}

extern GAUGEHDR header;
MODULE_VAR mode_var{60, nullptr, TYPE_FLOAT64, 0, 0};

FLOAT64 PANEL_API needle_cb(MODULE_VAR* var) {
    return var->value * 2;
}
FLOAT64 PANEL_API knob_cb(MODULE_VAR* var) {
    return var->value + 1;
}
BOOL PANEL_API on_click(PIXPOINT* point, FLAGS32 flags) {
    panels()->trigger_key_event(
        0x11000, static_cast<UINT32>(point->x + (flags == MOUSE_LEFTSINGLE ? 0 : 1000)));
    return FALSE;
}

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
ELEMENT_HEADER* children[] = {&needle.header, &knob.header, nullptr};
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
ELEMENT_HEADER* elements[] = {&background.header, nullptr};
MOUSERECT mouse[] = {
    {MOUSE_RECT_PARENT, {0, 0, 0, 0}, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
    {MOUSE_RECT_CHILD, {0, 0, 50, 20}, CURSOR_HAND, 0, MOUSE_LEFTSINGLE, 0, on_click, nullptr},
    {MOUSE_RECT_CHILD,
     {0, 160, 50, 40},
     CURSOR_HAND,
     0,
     MOUSE_LEFTSINGLE,
     0x11001,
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
// As the display module finds itself: by the current directory (the
// simulator root while the gauge is placed), "\GAUGES\" and its file
// name. Event 61 reports whether that names this very module.
void PANEL_API initialize() {
    panels()->element_list_initialize(&background.header);
    char path[MAX_PATH + 32] = {};
    DWORD n = GetCurrentDirectoryA(MAX_PATH, path);
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&header), &self);
    bool found = n > 0 && n < MAX_PATH &&
                 GetModuleHandleA(std::strcat(path, "\\GAUGES\\fixture610.gau")) == self;
    panels()->trigger_key_event(61, found ? 1 : 0);
}
// With variable 60 at 1.0, each update also reports the needle's image width.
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
void PANEL_API module_init() {}
void PANEL_API module_deinit() {}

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

} // namespace

extern "C" {
GAUGE_LINKAGE<2> Linkage = {GAUGE_MODULE_ID,   module_init, module_deinit, 0, 0, 0,
                            {&header, nullptr}};
}
