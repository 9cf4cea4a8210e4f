#include "session/hit_test.h"

#include "mouse_list.h"

namespace host {

std::optional<mouse_hit> hit_test(const MOUSERECT* list, PIXPOINT gauge_size, PIXPOINT point,
                                  FLAGS32 click) {
    std::optional<mouse_hit> hit;
    records::for_each_mouse_area(list, gauge_size, [&](const records::mouse_area& a) {
        const MOUSERECT& r = *a.entry;
        if (r.rect_type != MOUSE_RECT_CHILD || (r.mouse_flags & click) == 0 ||
            !a.reach.contains(point) || !a.box.contains(point))
            return true;
        // Inside the box, so within its int width and height of its origin.
        hit = mouse_hit{
            a.index, {static_cast<int>(point.x - a.box.x0), static_cast<int>(point.y - a.box.y0)}};
        return false;
    });
    return hit;
}

} // namespace host
