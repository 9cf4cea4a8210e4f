// The airport page, drawn by the draw pass while it is the page shown.
#pragma once

#include "win_api.h"

namespace vostrel {

// Carries out the page's requests, then draws it inside the pass's Graphics
// object.
void draw_airport_page(Gdiplus::GpGraphics* graphics);

} // namespace vostrel
