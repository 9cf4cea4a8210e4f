#include "draw_floor.h"

#include "display_session.h"

#include <gdiplus.h>

// The display's palette, font and line grid, as the module draws with them.
#include "display/display_grid.h"
#include "display/drawing_style.h"

namespace display_session {

namespace {

namespace flat = Gdiplus::DllExports;
using namespace vostrel;

// Owns one GDI+ object: deleted by `Delete` when it goes, so the deletion
// order follows the declaration order as in the module.
template <typename Object, auto Delete> class owned {
public:
    owned() = default;
    ~owned() {
        if (object_ != nullptr) Delete(object_);
    }
    owned(const owned&) = delete;
    owned& operator=(const owned&) = delete;
    Object** out() { return &object_; }
    Object* get() const { return object_; }

private:
    Object* object_ = nullptr;
};

// GdipDeleteBrush takes any brush.
Gdiplus::GpStatus WINGDIPAPI delete_fill(Gdiplus::GpSolidFill* brush) {
    return flat::GdipDeleteBrush(brush);
}

using brush = owned<Gdiplus::GpSolidFill, delete_fill>;
using pen = owned<Gdiplus::GpPen, flat::GdipDeletePen>;
using family = owned<Gdiplus::GpFontFamily, flat::GdipDeleteFontFamily>;
using font = owned<Gdiplus::GpFont, flat::GdipDeleteFont>;

// The Graphics object in a block of GDI+'s memory, as the module makes it.
class graphics {
public:
    explicit graphics(HDC device_context) : block_(flat::GdipAlloc(sizeof(void*) * 2)) {
        flat::GdipCreateFromHDC(device_context, &native_);
    }
    ~graphics() {
        if (native_ != nullptr) flat::GdipDeleteGraphics(native_);
        flat::GdipFree(block_);
    }
    graphics(const graphics&) = delete;
    graphics& operator=(const graphics&) = delete;
    Gdiplus::GpGraphics* get() const { return native_; }

private:
    void* block_;
    Gdiplus::GpGraphics* native_ = nullptr;
};

// The page's texts for KXYW: header, four runway rows, the empty input line.
const WCHAR* const HEADER = L"APT: KXYW - Elev:13";
const WCHAR* const ROWS[LIST_LINES] = {
    L"09   X1 110.30 092   7000",
    L"27      110.30 094   7000",
    L"18  LOC 109.90 181   5500",
    L"36  ILS 111.10 360   9000",
};
const WCHAR* const INPUT_LINE = L"> ";

void draw_text(Gdiplus::GpGraphics* g, const WCHAR* text, int y, const font& f, const brush& b) {
    const Gdiplus::RectF layout(0.0f, static_cast<Gdiplus::REAL>(y), 0.0f, 0.0f);
    flat::GdipDrawString(g, text, -1, f.get(), &layout, nullptr, b.get());
}

void draw_page(Gdiplus::GpGraphics* g) {
    brush text_brush, highlight_brush;
    pen box_pen;
    family courier;
    font text_font;
    flat::GdipCreateSolidFill(TEXT_COLOR, text_brush.out());
    flat::GdipCreateSolidFill(HIGHLIGHT_COLOR, highlight_brush.out());
    flat::GdipCreatePen1(TEXT_COLOR, 2.0f, Gdiplus::UnitWorld, box_pen.out());
    flat::GdipCreateFontFamilyFromName(TEXT_FONT_FAMILY, nullptr, courier.out());
    flat::GdipCreateFont(courier.get(), TEXT_FONT_EM_SIZE, Gdiplus::FontStyleBold,
                         Gdiplus::UnitPixel, text_font.out());
    flat::GdipScaleWorldTransform(g, SCREEN_WIDTH / DISPLAY_WIDTH_UNITS,
                                  SCREEN_HEIGHT / DISPLAY_HEIGHT_UNITS,
                                  Gdiplus::MatrixOrderPrepend);

    draw_text(g, HEADER, 0, text_font, highlight_brush);
    // The cursor box on list line 1.
    const int top = LINE_PITCH + 1;
    const int bottom = top + CURSOR_BOX_HEIGHT;
    flat::GdipDrawLineI(g, box_pen.get(), 0, top, CURSOR_BOX_WIDTH, top);
    flat::GdipDrawLineI(g, box_pen.get(), CURSOR_BOX_WIDTH, top, CURSOR_BOX_WIDTH, bottom);
    flat::GdipDrawLineI(g, box_pen.get(), CURSOR_BOX_WIDTH, bottom, 0, bottom);
    flat::GdipDrawLineI(g, box_pen.get(), 0, bottom, 0, top);
    for (int n = 1; n <= LIST_LINES; ++n)
        draw_text(g, ROWS[n - 1], LINE_PITCH * n, text_font, text_brush);
    draw_text(g, INPUT_LINE, INPUT_LINE_Y, text_font, text_brush);
    flat::GdipResetWorldTransform(g);
}

} // namespace

void draw_floor_pass(HDC device_context) {
    brush band_brush;
    pen band_pen;
    graphics g(device_context);
    if (g.get() == nullptr) return;
    flat::GdipSetSmoothingMode(g.get(), Gdiplus::SmoothingModeHighQuality);
    flat::GdipGraphicsClear(g.get(), CLEAR_COLOR);
    flat::GdipCreateSolidFill(INPUT_BAND_COLOR, band_brush.out());
    flat::GdipCreatePen1(INPUT_BAND_COLOR, 1.0f, Gdiplus::UnitWorld, band_pen.out());
    draw_page(g.get());
}

} // namespace display_session
