// The display's drawing object: draws the whole screen from gauge_state on
// every draw pass, in a 239 x 78 unit space scaled onto the surface.
#pragma once

#include "panel.h"

#include <cstdint>

namespace vostrel {

class display_painter {
public:
    // `size` is the width/height pair of the screen's bitmap in pixels.
    void draw_display(HDC device_context, const PIXPOINT* size);
    void draw_airport_page(Gdiplus::GpGraphics* graphics);
    void draw_navaid_page(Gdiplus::GpGraphics* graphics);

    std::int32_t surface_width = 0;
    std::int32_t surface_height = 0;
};

extern display_painter painter;

} // namespace vostrel
