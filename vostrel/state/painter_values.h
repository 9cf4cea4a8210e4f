// The display painter's own values: the surface of the last pass that drew,
// in pixels, from which the pages take their scale to display units.
#pragma once

#include <cstdint>

namespace vostrel {

struct painter_values {
    std::int32_t surface_width = 0;
    std::int32_t surface_height = 0;
};

inline painter_values painter;

} // namespace vostrel
