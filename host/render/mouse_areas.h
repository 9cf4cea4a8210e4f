// The boxes of a mouse list in gauge pixels, for drawing them, read as the
// hosts' hit test reads them (records/mouse_list.h), each bounded to
// BOX_LIMIT. Children keep their own boxes even where they reach outside
// their parent, so that a designer sees them as declared.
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

// Every parent and child entry, in list order.
std::vector<mouse_area> mouse_area_boxes(const MOUSERECT* list, PIXPOINT gauge_size);

} // namespace render
