#include "display/page_frame.h"

#include <algorithm>
#include <cstring>

namespace vostrel {

void scale_to_display_units(Gdiplus::GpGraphics* graphics, std::int32_t surface_width,
                            std::int32_t surface_height) {
    const Gdiplus::REAL sx = static_cast<Gdiplus::REAL>(surface_width) / DISPLAY_WIDTH_UNITS;
    const Gdiplus::REAL sy = static_cast<Gdiplus::REAL>(surface_height) / DISPLAY_HEIGHT_UNITS;
    gdip::GdipScaleWorldTransform(graphics, sx, sy, Gdiplus::MatrixOrderPrepend);
}

page_frame::page_frame(Gdiplus::GpGraphics* graphics, std::int32_t surface_width,
                       std::int32_t surface_height)
    : graphics_(graphics) {
    scale_to_display_units(graphics_, surface_width, surface_height);
}

page_frame::~page_frame() {
    gdip::GdipResetWorldTransform(graphics_);
}

void page_frame::draw_text(std::string_view text, int x, int y, ink colour, int capacity) {
    capacity = std::clamp(capacity, 1, WIDE_BUFFER_UNITS - 1);
    // A single-byte code page turns each byte into one wide unit, so a text
    // of capacity - 1 bytes always converts in full, terminator included.
    char source[WIDE_BUFFER_UNITS] = {};
    std::memcpy(source, text.data(), std::min(text.size(), static_cast<std::size_t>(capacity - 1)));
    MultiByteToWideChar(CP_ACP, 0, source, -1, wide_text_, capacity);

    const Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(x), static_cast<Gdiplus::REAL>(y), 0.0f,
                                0.0f);
    const solid_brush& brush = colour == ink::highlight ? highlight_brush_ : text_brush_;
    gdip::GdipDrawString(graphics_, wide_text_, -1, font_.get(), &layout, nullptr, brush.get());
}

void page_frame::draw_cursor_box(std::int32_t line) {
    const int top = LINE_PITCH * line + 1;
    const int bottom = top + CURSOR_BOX_HEIGHT;
    Gdiplus::GpPen* pen = box_pen_.get();
    gdip::GdipDrawLineI(graphics_, pen, 0, top, CURSOR_BOX_WIDTH, top);
    gdip::GdipDrawLineI(graphics_, pen, CURSOR_BOX_WIDTH, top, CURSOR_BOX_WIDTH, bottom);
    gdip::GdipDrawLineI(graphics_, pen, CURSOR_BOX_WIDTH, bottom, 0, bottom);
    gdip::GdipDrawLineI(graphics_, pen, 0, bottom, 0, top);
}

void page_frame::draw_list_lines(const line_text (&lines)[LIST_LINES], std::int32_t tuned_line) {
    for (int n = 1; n <= LIST_LINES; ++n)
        draw_text(lines[n - 1].data(), 0, LINE_PITCH * n,
                  tuned_line == n ? ink::highlight : ink::text, LINE_TEXT_CAPACITY);
}

void page_frame::draw_input_line(const text& typed_ident) {
    draw_text(input_line(typed_ident).data(), 0, INPUT_LINE_Y, ink::text, INPUT_TEXT_CAPACITY);
}

} // namespace vostrel
