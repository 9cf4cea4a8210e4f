#include "mouse_list.h"

#include <algorithm>
#include <vector>

namespace records {

namespace {

bool is_zero(const PIXBOX& b) {
    return b.x == 0 && b.y == 0 && b.w == 0 && b.h == 0;
}

edges place(const edges& outer, const PIXBOX& box) {
    const long long x0 = outer.x0 + box.x, y0 = outer.y0 + box.y;
    return {x0, y0, x0 + box.w, y0 + box.h};
}

} // namespace

edges edges::within(const edges& outer) const {
    return {std::max(x0, outer.x0), std::max(y0, outer.y0), std::min(x1, outer.x1),
            std::min(y1, outer.y1)};
}

PIXBOX edges::bounded() const {
    return {records::bounded(x0), records::bounded(y0), records::bounded(x1 - x0),
            records::bounded(y1 - y0)};
}

void for_each_mouse_area(const MOUSERECT* list, PIXPOINT gauge_size,
                         const std::function<bool(const mouse_area&)>& visit) {
    if (list == nullptr) return;
    // Each open level: its box, and where a point lies inside it and every box around it.
    struct level {
        edges box;
        edges reach;
    };
    const edges gauge{0, 0, gauge_size.x, gauge_size.y};
    std::vector<level> levels{{gauge, gauge}};
    for (std::size_t i = 0; i < MOUSE_LIST_LIMIT; ++i) {
        const MOUSERECT& r = list[i];
        switch (r.rect_type) {
        case MOUSE_RECT_EOL:
            return;
        case MOUSE_RECT_PARENT: {
            const level outer = levels.back();
            const edges box =
                is_zero(r.relative_box) ? outer.box : place(outer.box, r.relative_box);
            if (!visit({i, &r, box, outer.reach})) return;
            levels.push_back({box, box.within(outer.reach)});
            break;
        }
        case MOUSE_RECT_END_PARENT:
            if (levels.size() > 1) levels.pop_back();
            break;
        case MOUSE_RECT_CHILD: {
            const level& outer = levels.back();
            if (!visit({i, &r, place(outer.box, r.relative_box), outer.reach})) return;
            break;
        }
        default:
            break;
        }
    }
}

} // namespace records
