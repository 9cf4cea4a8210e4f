// How far the hosts read a module's records. Records are the module's data,
// not the host's: a list that never ends, a tree that loops back on itself or
// a box at the end of the int range must neither hang a host nor take it
// beyond memory the module owns, so every walk stops at these limits.
#pragma once

#include <algorithm>
#include <cstddef>

namespace records {

// Entries of an ImportTable and of a Linkage's gauge list read for their end.
inline constexpr std::size_t IMPORT_TABLE_LIMIT = 64;
inline constexpr std::size_t GAUGE_LIST_LIMIT = 256;
// Entries of a mouse list read for its end (MOUSE_RECT_EOL).
inline constexpr std::size_t MOUSE_LIST_LIMIT = 4096;
// An element tree: entries of one element list, levels (the top list is the
// first), and elements in all. Each element is walked once, so a tree that
// names an element again, or loops, ends there.
inline constexpr std::size_t CHILD_LIMIT = 256;
inline constexpr int DEPTH_LIMIT = 64;
inline constexpr std::size_t TREE_LIMIT = 1024;
// Points of a needle's nonlinearity table read, whatever its count says: a
// count is the module's word, and the table behind it may be far shorter.
inline constexpr std::size_t NONLINEARITY_LIMIT = 256;
// Boxes handed out in gauge pixels (PIXBOX) keep their edges and sizes
// within this far of the origin: beyond any gauge, and far from overflow
// for whatever adds to them.
inline constexpr long long BOX_LIMIT = 1 << 24;

// A coordinate or size summed in 64 bits, as a box in gauge pixels holds it.
inline int bounded(long long v) {
    return static_cast<int>(std::clamp(v, -BOX_LIMIT, BOX_LIMIT));
}

} // namespace records
