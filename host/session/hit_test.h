// Which mouse rectangle a click reaches (the host's rule, docs/hosts.md): the
// list read as records/mouse_list.h says; a point reaches a child only when
// it lies inside the child's box and inside every enclosing parent box; of
// the children it reaches that take the click, the first in list order wins.
#pragma once

#include "panel.h"

#include <cstddef>
#include <optional>

namespace host {

struct mouse_hit {
    std::size_t index; // entry in the list
    PIXPOINT relative; // the point relative to that entry's box
};

std::optional<mouse_hit> hit_test(const MOUSERECT* list, PIXPOINT gauge_size, PIXPOINT point,
                                  FLAGS32 click = MOUSE_LEFTSINGLE);

} // namespace host
