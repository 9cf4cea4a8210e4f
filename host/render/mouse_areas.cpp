#include "mouse_areas.h"

#include "mouse_list.h"

namespace render {

std::vector<mouse_area> mouse_area_boxes(const MOUSERECT* list, PIXPOINT gauge_size) {
    std::vector<mouse_area> areas;
    records::for_each_mouse_area(list, gauge_size, [&](const records::mouse_area& a) {
        areas.push_back({a.index, a.entry->rect_type, a.box.bounded(), a.entry});
        return true;
    });
    return areas;
}

} // namespace render
