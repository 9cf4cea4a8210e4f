// The picture of `snap-areas`: every mouse area of a gauge outlined on its
// rendered picture and labelled with its mouse function's name, so that a
// panel designer sees where clicks land (overlaps included).
#pragma once

#include "panel.h"
#include "rgb_image.h"

#include <string>
#include <vector>

namespace render {

struct labelled_area {
    PIXBOX box; // in gauge pixels
    std::string label;
};

// Outlines are 1 pixel on the box's own edge, in colours that change from one
// area to the next. Each label sits inside its box's top-left corner on a
// black band, moved left to stay in the picture and down, one text line at a
// time, off labels already placed. Boxes without width or height are skipped.
void outline_areas(rgb_image& picture, const std::vector<labelled_area>& areas);

} // namespace render
