// The display's drawing: the whole screen drawn from gauge_state on every
// draw pass, in a 239 x 78 unit space scaled onto the surface, whose size the
// painter keeps (state/painter_values.h).
#pragma once

#include "panel.h"

namespace vostrel {

// `size` is the width/height pair of the screen's bitmap in pixels.
void draw_display(HDC device_context, const PIXPOINT* size);

} // namespace vostrel
