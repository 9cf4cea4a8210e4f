// Draws a gauge's element tree as the simulator would show it, into an RGB
// picture at the gauge's own size (the extent of its top-level images).
//
// - Static image (type 0): its bitmap at its position.
// - Needle (type 1): its bitmap turned about its pivot (the element's position
//   on the gauge, the element's offset within the bitmap) to the angle the
//   nonlinearity table gives for the needle's value (see placement.h).
// - Moving image (type 5): its bitmap at its position, displaced on each axis
//   by that axis's value within the parent's free room (see placement.h).
// - IMAGE_USE_TRANSPARENCY leaves black (0, 0, 0) pixels out.
// - An IMAGE_CREATE_DIBSECTION image the host has a drawing surface for shows
//   that surface in place of its bitmap: what the gauge drew into it.
// - Children (`next_element`) are drawn after, so over, their parent; element
//   positions are in gauge pixels, not relative to the parent.
// Other element types draw nothing themselves; their children are drawn.
// An element named in two lists is drawn once, under the first.
#pragma once

#include "panel.h"
#include "rgb_image.h"

#include <functional>

namespace render {

// The values the element's callbacks returned for this picture.
struct element_values {
    double needle = 0.0;
    double x = 0.0;
    double y = 0.0;
};

struct gauge_sources {
    // The decoded bitmap of a resource id; null draws nothing for the element.
    std::function<const rgb_image*(ID32 resource_id)> bitmap;
    // Values per element; left empty, every value is 0.
    std::function<element_values(const ELEMENT_HEADER& element)> values;
    // The surface backing a DIB-section element; left empty or null, its bitmap.
    std::function<const rgb_image*(const ELEMENT_HEADER& element)> surface;
};

// The tree is walked as records/element_tree.h says: each element once, and
// no deeper, longer or larger than its limits. The largest picture made, in
// either direction:
inline constexpr int MAX_GAUGE_SIDE = 16384;

// `element_list` is a gauge header's null-ended list of top-level elements.
rgb_image render_gauge(ELEMENT_HEADER* const* element_list, const gauge_sources& sources);

} // namespace render
