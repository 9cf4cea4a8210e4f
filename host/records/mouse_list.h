// Reading a module's mouse list, as both hosts do (hit test, pictures of the
// areas): a box is relative to its enclosing parent's box; a parent box of
// 0, 0, 0, 0 stands for its whole enclosing box (at the top, the whole
// gauge); a stray end of parent at the top level closes nothing. The list is
// read up to its end entry and never past MOUSE_LIST_LIMIT entries.
#pragma once

#include "panel.h"
#include "record_limits.h"

#include <cstddef>
#include <functional>

namespace records {

// A box in gauge pixels, x0 <= x < x1 and y0 <= y < y1. Edges are added in
// 64 bits: MOUSE_LIST_LIMIT boxes of int offsets cannot overflow them, so
// they are exact.
struct edges {
    long long x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool contains(PIXPOINT p) const { return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1; }
    // The part of this box inside `outer` (empty: no point in it).
    edges within(const edges& outer) const;
    // As a PIXBOX: edge and size each bounded to BOX_LIMIT.
    PIXBOX bounded() const;
};

struct mouse_area {
    std::size_t index;      // entry in the list
    const MOUSERECT* entry; // a parent or a child
    edges box;              // its own box in gauge pixels
    edges reach;            // where a point lies inside the gauge and every enclosing parent
};

// Calls `visit` for every parent and child entry in list order, until it
// returns false.
void for_each_mouse_area(const MOUSERECT* list, PIXPOINT gauge_size,
                         const std::function<bool(const mouse_area&)>& visit);

} // namespace records
