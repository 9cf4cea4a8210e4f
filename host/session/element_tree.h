// Walking a gauge's element tree: an element, then its child list in order.
// Trees are module records, so the walk is defensive: each element once, to a
// bounded depth and size.
#pragma once

#include "panel.h"

#include <cstddef>
#include <functional>

namespace host {

inline constexpr std::size_t TREE_LIMIT = 1024;
inline constexpr std::size_t CHILD_LIMIT = 256;
inline constexpr int DEPTH_LIMIT = 64;

void for_each_element(ELEMENT_HEADER* root, const std::function<void(ELEMENT_HEADER*)>& visit);

// The image set the panel services fill for an element; null for a type
// without images.
IMAGE_SET* image_set_of(ELEMENT_HEADER* element);

} // namespace host
