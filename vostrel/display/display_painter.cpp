#include "display/display_painter.h"

namespace vostrel {

display_painter painter;

void display_painter::draw_display(HDC, const PIXPOINT*) {}
void display_painter::draw_airport_page(Gdiplus::GpGraphics*) {}
void display_painter::draw_navaid_page(Gdiplus::GpGraphics*) {}

} // namespace vostrel
