// Walking a gauge's element tree as both hosts do (installing its images,
// updating its values, copying a placement's records, drawing it): an
// element, then its child list (`next_element`) in order. Each element is
// walked once, to DEPTH_LIMIT levels, CHILD_LIMIT entries a list and
// TREE_LIMIT elements in all (record_limits.h).
#pragma once

#include "panel.h"
#include "record_limits.h"

#include <cstddef>
#include <functional>

namespace records {

// `parent` is the element whose child list holds `element` (null at the top
// level); the result says whether to walk the element's own children.
using element_visit = std::function<bool(ELEMENT_HEADER& element, ELEMENT_HEADER* parent)>;

// A null-ended list of top-level elements (a gauge header's elements_list).
void for_each_element(ELEMENT_HEADER* const* list, const element_visit& visit);
// One element and the tree below it, as a list of one.
void for_each_element(ELEMENT_HEADER* root, const element_visit& visit);

// The entries of a null-ended element list that are read: up to its null,
// at most CHILD_LIMIT; 0 for no list.
std::size_t list_length(ELEMENT_HEADER* const* list);

// The points of a needle's nonlinearity table that are read: its count, at
// most NONLINEARITY_LIMIT; 0 for no table or a count below 1.
std::size_t nonlinearity_length(const ELEMENT_NEEDLE& needle);

// The image set the panel services fill for an element; null for a type
// without images.
IMAGE_SET* image_set_of(ELEMENT_HEADER* element);

} // namespace records
