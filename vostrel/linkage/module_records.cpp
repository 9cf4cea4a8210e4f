#include "linkage/module_records.h"

#include "linkage/callbacks.h"
#include "linkage/mouse_functions.h"
#include "linkage/v2_buttons.h"
#include "panel_records.h"

using namespace vostrel;

extern "C" {

constinit GAUGE_LINKAGE<3> Linkage = {
    .module_id = GAUGE_MODULE_ID,
    .module_init = module_init,
    .module_deinit = module_deinit,
    .module_version = 0x0800,
    .gauge_list = {&v2_header, &v2_open_header, nullptr},
};

} // extern "C"

namespace vostrel {

namespace {

// The default width, in millimetres, of both gauges; the height follows from
// the bitmap.
constexpr UINT32 GAUGE_SIZE_X_MM = 312;

// Below APT the click areas reach down past their buttons.
constexpr SINT32 TALL_CLICK_HEIGHT = 55;

// A button's click area, relative to its parent box: as wide as the button.
constexpr PIXBOX click_box(PIXBOX button, SINT32 height) {
    return {0, 0, button.w, height};
}

constinit ELEMENT_HEADER* v2_background_children[] = {&v2_screen.header, nullptr};
constinit ELEMENT_HEADER* v2_elements[] = {&v2_background.header, nullptr};
constinit ELEMENT_HEADER* v2_open_elements[] = {&v2_open_image.header, nullptr};

} // namespace

constinit ELEMENT_STATIC_IMAGE v2_background = panel::static_image({
    .resource_id = BMP_V2_BACKGROUND,
    .gauge_header = &v2_header,
    .next_element = v2_background_children,
    .image_flags = IMAGE_USE_TRANSPARENCY,
});

constinit ELEMENT_STATIC_IMAGE v2_screen = panel::static_image({
    .resource_id = BMP_V2_BLANK,
    .position = {10, 10},
    .gauge_header = &v2_header,
    .image_flags = IMAGE_USE_BRIGHT | IMAGE_CREATE_DIBSECTION,
});

constinit ELEMENT_STATIC_IMAGE v2_open_image = panel::static_image({
    .resource_id = BMP_V2_OPEN,
    .gauge_header = &v2_open_header,
});

// Each button is a parent box with a child box holding its mouse function,
// all inside the parent that stands for the whole gauge.
constinit MOUSERECT v2_mouse_rect[21] = {
    panel::mouse_parent(),
    panel::mouse_parent({.box = V2_BUTTON_APT}),
    panel::mouse_child(click_box(V2_BUTTON_APT, V2_BUTTON_APT.h), mouse_airport_page),
    panel::mouse_end_parent(),
    panel::mouse_parent({.box = V2_BUTTON_NAV}),
    panel::mouse_child(click_box(V2_BUTTON_NAV, TALL_CLICK_HEIGHT), mouse_navaid_page),
    panel::mouse_end_parent(),
    panel::mouse_parent({.box = V2_BUTTON_PREV}),
    panel::mouse_child(click_box(V2_BUTTON_PREV, TALL_CLICK_HEIGHT), mouse_up),
    panel::mouse_end_parent(),
    panel::mouse_parent({.box = V2_BUTTON_NEXT}),
    panel::mouse_child(click_box(V2_BUTTON_NEXT, TALL_CLICK_HEIGHT), mouse_down),
    panel::mouse_end_parent(),
    panel::mouse_parent({.box = V2_BUTTON_ENTER}),
    panel::mouse_child(click_box(V2_BUTTON_ENTER, TALL_CLICK_HEIGHT), mouse_enter),
    panel::mouse_end_parent(),
    panel::mouse_parent({.box = V2_BUTTON_KBD}),
    panel::mouse_child(click_box(V2_BUTTON_KBD, TALL_CLICK_HEIGHT), mouse_capture_toggle),
    panel::mouse_end_parent(),
    panel::mouse_end_parent(),
    panel::mouse_list_end(),
};

constinit MOUSERECT v2_open_mouse_rect[4] = {
    panel::mouse_parent(),
    panel::mouse_child({0, 0, 80, 25}, mouse_window_toggle),
    panel::mouse_end_parent(),
    panel::mouse_list_end(),
};

constinit GAUGEHDR v2_header = {
    .gauge_header_version = GAUGE_HEADER_VERSION_FS800,
    .gauge_name = "V2",
    .elements_list = v2_elements,
    .size_x_mm = GAUGE_SIZE_X_MM,
    .mouse_rect = v2_mouse_rect,
    .gauge_callback = v2_callback,
};

constinit GAUGEHDR v2_open_header = {
    .gauge_header_version = GAUGE_HEADER_VERSION_FS800,
    .gauge_name = "V2_OPEN",
    .elements_list = v2_open_elements,
    .size_x_mm = GAUGE_SIZE_X_MM,
    .mouse_rect = v2_open_mouse_rect,
    .gauge_callback = v2_open_callback,
};

} // namespace vostrel
