#include "mouse_areas.h"

#include <algorithm>

namespace render {
namespace {

bool is_zero(const PIXBOX& b) {
    return b.x == 0 && b.y == 0 && b.w == 0 && b.h == 0;
}

// Offsets add up in 64 bits and are bounded, so no list of boxes overflows.
constexpr long long LIMIT = 1 << 24;

PIXBOX place(const PIXBOX& outer, const PIXBOX& box) {
    const auto bound = [](long long v) { return static_cast<int>(std::clamp(v, -LIMIT, LIMIT)); };
    return {bound(static_cast<long long>(outer.x) + box.x),
            bound(static_cast<long long>(outer.y) + box.y), bound(box.w), bound(box.h)};
}

} // namespace

std::vector<mouse_area> mouse_area_boxes(const MOUSERECT* list, PIXPOINT gauge_size) {
    std::vector<mouse_area> areas;
    if (list == nullptr) return areas;
    std::vector<PIXBOX> enclosing{{0, 0, gauge_size.x, gauge_size.y}};
    for (std::size_t i = 0; i < MOUSE_AREA_LIMIT; ++i) {
        const MOUSERECT& r = list[i];
        switch (r.rect_type) {
        case MOUSE_RECT_EOL:
            return areas;
        case MOUSE_RECT_PARENT: {
            const PIXBOX box = is_zero(r.relative_box) ? enclosing.back()
                                                       : place(enclosing.back(), r.relative_box);
            enclosing.push_back(box);
            areas.push_back({i, r.rect_type, box, &r});
            break;
        }
        case MOUSE_RECT_END_PARENT:
            if (enclosing.size() > 1) enclosing.pop_back();
            break;
        case MOUSE_RECT_CHILD:
            areas.push_back({i, r.rect_type, place(enclosing.back(), r.relative_box), &r});
            break;
        default:
            break;
        }
    }
    return areas;
}

} // namespace render
