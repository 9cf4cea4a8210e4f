// The boxes of a mouse list in gauge pixels, for drawing them: a box is
// relative to its enclosing parent's box, and a parent box of 0, 0, 0, 0
// stands for the whole enclosing box (at the top, the whole gauge), as the
// hosts' hit test reads them. Children keep their own boxes even where they
// reach outside their parent, so that a designer sees them as declared.
#pragma once

#include "panel.h"

#include <cstddef>
#include <vector>

namespace render {

struct mouse_area {
    std::size_t index; // entry in the list
    MOUSE_RECT_TYPE type;
    PIXBOX box; // in gauge pixels
    const MOUSERECT* entry;
};

// Lists are read up to their end entry, and never past this many entries.
inline constexpr std::size_t MOUSE_AREA_LIMIT = 4096;

// Every parent and child entry, in list order.
std::vector<mouse_area> mouse_area_boxes(const MOUSERECT* list, PIXPOINT gauge_size);

} // namespace render
