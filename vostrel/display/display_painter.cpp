// The draw pass: the whole screen drawn again from gauge_state, then the
// one-pass requests cleared.
#include "display/display_painter.h"

#include "display/airport_page.h"
#include "display/gdiplus_objects.h"
#include "display/navaid_page.h"
#include "display/page_frame.h"
#include "display/display_grid.h"
#include "display/drawing_style.h"
#include "state/gauge_state.h"
#include "state/painter_values.h"

#include <optional>

namespace vostrel {

namespace {

void draw_input_band(Gdiplus::GpGraphics* graphics, std::int32_t surface_width,
                     std::int32_t surface_height, const solid_brush& brush, const world_pen& pen) {
    static const Gdiplus::Point band[5] = {{0, INPUT_LINE_Y},
                                           {INPUT_BAND_RIGHT, INPUT_LINE_Y},
                                           {INPUT_BAND_RIGHT, INPUT_BAND_BOTTOM},
                                           {0, INPUT_BAND_BOTTOM},
                                           {0, INPUT_LINE_Y}};
    scale_to_display_units(graphics, surface_width, surface_height);
    gdip::GdipFillPolygonI(graphics, brush.get(), band, 5, Gdiplus::FillModeAlternate);
    gdip::GdipDrawLinesI(graphics, pen.get(), band, 5);
    gdip::GdipResetWorldTransform(graphics);
}

} // namespace

void draw_display(HDC device_context, const PIXPOINT* size) {
    // Nothing to draw on: the requests wait for a pass that draws.
    if (device_context == nullptr || size == nullptr) return;
    painter.surface_width = size->x;
    painter.surface_height = size->y;

    // Declared before the Graphics object that they outlive, so that they are
    // deleted after it, pen first, on every way out of the pass.
    std::optional<solid_brush> band_brush;
    std::optional<world_pen> band_pen;
    pass_graphics graphics(device_context);
    // Without a Graphics object nothing is drawn and the requests stay set,
    // as in a pass without a device context.
    if (graphics.get() == nullptr) return;

    gdip::GdipSetSmoothingMode(graphics.get(), Gdiplus::SmoothingModeHighQuality);
    gdip::GdipGraphicsClear(graphics.get(), CLEAR_COLOR);
    band_brush.emplace(INPUT_BAND_COLOR);
    band_pen.emplace(INPUT_BAND_COLOR, 1.0f);
    if (state.capture_active == 1)
        draw_input_band(graphics.get(), painter.surface_width, painter.surface_height, *band_brush,
                        *band_pen);

    // A page that fails part way (no memory for a text) still ends the pass.
    try {
        if (state.current_page == PAGE_AIRPORT)
            draw_airport_page(graphics.get());
        else if (state.current_page == PAGE_NAVAID)
            draw_navaid_page(graphics.get());
    } catch (...) {
    }

    graphics.reset();
    state.enter_request = 0;
    state.up_request = 0;
    state.down_request = 0;
}

} // namespace vostrel
