// Builders for the records a gauge module hands the simulator. Each fixes
// what the kind of record implies (an element's type, a mouse area's cursor
// and click flags) and takes the rest as designated fields; a field not named
// is zero. All constexpr, so the records stay constant-initialised data.
#pragma once

#include "panel.h"

#include <concepts>
#include <cstddef>

namespace panel {

// ----------------------------------------------------------------- exports

// ImportTable as a module exports it: the panel-services entry, whose pointer
// the simulator fills in when it loads the module, and the end entry.
constexpr IMPORT_TABLE import_table() {
    return {.panels = {.id = PANELS_IMPORT_ID}};
}

// Linkage: the module id every gauge module carries, the module's routines
// and version, and its gauges in a list that ends in null.
template <std::same_as<GAUGEHDR*>... Gauges>
constexpr GAUGE_LINKAGE<sizeof...(Gauges) + 1>
module_linkage(MODULE_ROUTINE init, MODULE_ROUTINE deinit, UINT32 version, Gauges... gauges) {
    return {.module_id = GAUGE_MODULE_ID,
            .module_init = init,
            .module_deinit = deinit,
            .module_version = version,
            .gauge_list = {gauges..., nullptr}};
}

// ---------------------------------------------------------------- elements

constexpr ELEMENT_STATIC_IMAGE static_image(ELEMENT_HEADER header) {
    header.element_type = ELEMENT_TYPE_STATIC_IMAGE;
    return {.header = header};
}

constexpr ELEMENT_MOVING_IMAGE moving_image(ELEMENT_HEADER header, MOVING_AXIS x, MOVING_AXIS y) {
    header.element_type = ELEMENT_TYPE_MOVING_IMAGE;
    return {.header = header, .x = x, .y = y};
}

// A needle's nonlinearity table with its entry count, both from the array, so
// that the count cannot drift from the table.
struct nonlinearity_table {
    NONLINEARITY* entries{};
    SINT32 count{};

    constexpr nonlinearity_table() = default;
    template <std::size_t N>
    constexpr nonlinearity_table(NONLINEARITY (&table)[N])
        : entries(table), count(static_cast<SINT32>(N)) {}
};

// The fields of a needle record after its header, in the record's order.
struct needle_part {
    MODULE_VAR source_var{};
    MODULE_VAR_CB update_cb{};
    SINT32 radius_x{};
    SINT32 radius_y{};
    nonlinearity_table nonlinearity{};
    SINT32 max_degrees_per_tick{};
};

constexpr ELEMENT_NEEDLE needle(ELEMENT_HEADER header, needle_part part) {
    header.element_type = ELEMENT_TYPE_NEEDLE;
    return {.header = header,
            .source_var = part.source_var,
            .update_cb = part.update_cb,
            .radius_x = part.radius_x,
            .radius_y = part.radius_y,
            .nonlinearity = part.nonlinearity.entries,
            .nonlinearity_count = part.nonlinearity.count,
            .max_degrees_per_tick = part.max_degrees_per_tick};
}

// The pixel size of the image that element_list_install set up for an
// element, for mouse_list_install; a host that set none up gets a zero size
// rather than a pointer into nothing.
inline PIXPOINT* installed_image_size(const ELEMENT_STATIC_IMAGE& element) {
    static PIXPOINT no_image{};
    IMAGE* image = element.image_data.final_image;
    return image != nullptr ? &image->dim : &no_image;
}

// ------------------------------------------------------------- mouse lists

// A parent area: its children's boxes are relative to its box, and a box of
// 0, 0, 0, 0 stands for the whole gauge. It takes no clicks itself.
struct parent_area {
    PIXBOX box{};
    ID32 help_id{};
};

constexpr MOUSERECT mouse_parent(parent_area area = {}) {
    return {.rect_type = MOUSE_RECT_PARENT,
            .relative_box = area.box,
            .cursor = CURSOR_NONE,
            .help_id = area.help_id};
}

// A click area: the hand cursor, and `function` called on a left click.
constexpr MOUSERECT mouse_child(PIXBOX box, MOUSE_FUNCTION function) {
    return {.rect_type = MOUSE_RECT_CHILD,
            .relative_box = box,
            .cursor = CURSOR_HAND,
            .mouse_flags = MOUSE_LEFTSINGLE,
            .mouse_function = function};
}

// A click area that sends the key event `event` on a left click instead of
// calling a function.
constexpr MOUSERECT mouse_event_child(PIXBOX box, ID32 event) {
    MOUSERECT area = mouse_child(box, nullptr);
    area.event_id = event;
    return area;
}

constexpr MOUSERECT mouse_end_parent() {
    return {.rect_type = MOUSE_RECT_END_PARENT, .cursor = CURSOR_NONE};
}

constexpr MOUSERECT mouse_list_end() {
    return {.rect_type = MOUSE_RECT_EOL, .cursor = CURSOR_NONE};
}

} // namespace panel
