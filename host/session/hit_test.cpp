#include "session/hit_test.h"

#include <vector>

namespace host {

namespace {

// Edges add up in 64 bits: a list of at most MOUSE_LIST_LIMIT boxes of int
// offsets cannot overflow them, so the sums are exact.
struct area {
    long long x0, y0, x1, y1; // absolute, x0 <= x < x1
    bool contains(PIXPOINT p) const { return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1; }
};

bool is_zero(const PIXBOX& b) {
    return b.x == 0 && b.y == 0 && b.w == 0 && b.h == 0;
}

area place(const area& outer, const PIXBOX& box) {
    const long long x0 = outer.x0 + box.x, y0 = outer.y0 + box.y;
    return {x0, y0, x0 + box.w, y0 + box.h};
}

} // namespace

std::optional<mouse_hit> hit_test(const MOUSERECT* list, PIXPOINT gauge_size, PIXPOINT point,
                                  FLAGS32 click) {
    if (list == nullptr) return std::nullopt;
    // Each level: its box, and whether the point lies inside it and every box around it.
    struct level {
        area box;
        bool reached;
    };
    const area gauge{0, 0, gauge_size.x, gauge_size.y};
    std::vector<level> levels{{gauge, gauge.contains(point)}};
    for (std::size_t i = 0; i < MOUSE_LIST_LIMIT; ++i) {
        const MOUSERECT& r = list[i];
        switch (r.rect_type) {
        case MOUSE_RECT_EOL:
            return std::nullopt;
        case MOUSE_RECT_PARENT: {
            const level& outer = levels.back();
            area box = is_zero(r.relative_box) ? outer.box : place(outer.box, r.relative_box);
            levels.push_back({box, outer.reached && box.contains(point)});
            break;
        }
        case MOUSE_RECT_END_PARENT:
            if (levels.size() > 1) levels.pop_back();
            break;
        case MOUSE_RECT_CHILD: {
            const level& outer = levels.back();
            area box = place(outer.box, r.relative_box);
            if (outer.reached && box.contains(point) && (r.mouse_flags & click) != 0)
                return mouse_hit{
                    i, {static_cast<int>(point.x - box.x0), static_cast<int>(point.y - box.y0)}};
            break;
        }
        default:
            break;
        }
    }
    return std::nullopt;
}

} // namespace host
