#include "frame/module_records.h"

#include "frame/callbacks.h"

using namespace vostrel;

extern "C" {

IMPORT_TABLE ImportTable = {{PANELS_IMPORT_ID, nullptr}, {0, nullptr}};

GAUGE_LINKAGE<3> Linkage = {
    GAUGE_MODULE_ID, module_init, module_deinit, 0, 0, 0x0800, {&v2_header, &v2_open_header, nullptr},
};

} // extern "C"

namespace vostrel {

PANELS* panels() { return panel_services(ImportTable); }

namespace {

ELEMENT_HEADER* v2_background_children[] = {&v2_screen.header, nullptr};
ELEMENT_HEADER* v2_elements[] = {&v2_background.header, nullptr};
ELEMENT_HEADER* v2_open_elements[] = {&v2_open_image.header, nullptr};

constexpr ELEMENT_HEADER static_image(ID32 resource, PIXPOINT position, GAUGEHDR* gauge,
                                      ELEMENT_HEADER** children, FLAGS32 image_flags) {
    return {ELEMENT_TYPE_STATIC_IMAGE, resource, position, {0, 0}, {0, 0}, gauge, nullptr,
            children, nullptr, image_flags, 0, 0};
}

constexpr MOUSERECT rect(MOUSE_RECT_TYPE type, PIXBOX box = {0, 0, 0, 0},
                         MOUSE_FUNCTION function = nullptr) {
    bool clickable = function != nullptr;
    return {type, box, clickable ? CURSOR_HAND : CURSOR_NONE, 0,
            clickable ? MOUSE_LEFTSINGLE : MOUSE_NONE, 0, function, nullptr};
}

} // namespace

ELEMENT_STATIC_IMAGE v2_background = {
    static_image(BMP_V2_BACKGROUND, {0, 0}, &v2_header, v2_background_children,
                 IMAGE_USE_TRANSPARENCY),
    {}, nullptr, nullptr, {}};

ELEMENT_STATIC_IMAGE v2_screen = {
    static_image(BMP_V2_BLANK, {10, 10}, &v2_header, nullptr,
                 IMAGE_USE_BRIGHT | IMAGE_CREATE_DIBSECTION),
    {}, nullptr, nullptr, {}};

ELEMENT_STATIC_IMAGE v2_open_image = {
    static_image(BMP_V2_OPEN, {0, 0}, &v2_open_header, nullptr, 0), {}, nullptr, nullptr, {}};

// Each button is a parent box with a child box holding its mouse function;
// the children below APT are taller than their parents.
MOUSERECT v2_mouse_rect[21] = {
    rect(MOUSE_RECT_PARENT),
    rect(MOUSE_RECT_PARENT, {10, 135, 45, 15}),
    rect(MOUSE_RECT_CHILD, {0, 0, 45, 15}, mouse_airport_page),
    rect(MOUSE_RECT_END_PARENT),
    rect(MOUSE_RECT_PARENT, {70, 135, 45, 15}),
    rect(MOUSE_RECT_CHILD, {0, 0, 45, 55}, mouse_navaid_page),
    rect(MOUSE_RECT_END_PARENT),
    rect(MOUSE_RECT_PARENT, {124, 135, 45, 15}),
    rect(MOUSE_RECT_CHILD, {0, 0, 45, 55}, mouse_up),
    rect(MOUSE_RECT_END_PARENT),
    rect(MOUSE_RECT_PARENT, {180, 135, 45, 15}),
    rect(MOUSE_RECT_CHILD, {0, 0, 45, 55}, mouse_down),
    rect(MOUSE_RECT_END_PARENT),
    rect(MOUSE_RECT_PARENT, {240, 135, 45, 15}),
    rect(MOUSE_RECT_CHILD, {0, 0, 45, 55}, mouse_enter),
    rect(MOUSE_RECT_END_PARENT),
    rect(MOUSE_RECT_PARENT, {130, 160, 45, 15}),
    rect(MOUSE_RECT_CHILD, {0, 0, 45, 55}, mouse_capture_toggle),
    rect(MOUSE_RECT_END_PARENT),
    rect(MOUSE_RECT_END_PARENT),
    rect(MOUSE_RECT_EOL),
};

MOUSERECT v2_open_mouse_rect[4] = {
    rect(MOUSE_RECT_PARENT),
    rect(MOUSE_RECT_CHILD, {0, 0, 80, 25}, mouse_window_toggle),
    rect(MOUSE_RECT_END_PARENT),
    rect(MOUSE_RECT_EOL),
};

namespace {

constexpr GAUGEHDR gauge_header(const char* name, ELEMENT_HEADER** elements, MOUSERECT* mouse,
                                GAUGE_CALLBACK callback) {
    GAUGEHDR h{};
    h.gauge_header_version = GAUGE_HEADER_VERSION_FS800;
    h.gauge_name = name;
    h.elements_list = elements;
    h.size_x_mm = 312;
    h.size_y_mm = 0;
    h.mouse_rect = mouse;
    h.gauge_callback = callback;
    return h;
}

} // namespace

GAUGEHDR v2_header = gauge_header("V2", v2_elements, v2_mouse_rect, v2_callback);
GAUGEHDR v2_open_header =
    gauge_header("V2_OPEN", v2_open_elements, v2_open_mouse_rect, v2_open_callback);

} // namespace vostrel
