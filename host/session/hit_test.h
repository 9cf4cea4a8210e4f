// Which mouse rectangle a click reaches (the host's rule, docs/hosts.md):
// a box is relative to its enclosing parent's box; a parent box of 0, 0, 0, 0
// stands for its whole enclosing box (at the top, the whole gauge); a point
// reaches a child only when it lies inside the child's box and inside every
// enclosing parent box; of the children it reaches that take the click, the
// first in list order wins.
#pragma once

#include "panel.h"

#include <cstddef>
#include <optional>

namespace host {

struct mouse_hit {
    std::size_t index; // entry in the list
    PIXPOINT relative; // the point relative to that entry's box
};

// Lists are read up to their end entry, and never beyond this many entries.
inline constexpr std::size_t MOUSE_LIST_LIMIT = 4096;

std::optional<mouse_hit> hit_test(const MOUSERECT* list, PIXPOINT gauge_size, PIXPOINT point,
                                  FLAGS32 click = MOUSE_LEFTSINGLE);

} // namespace host
