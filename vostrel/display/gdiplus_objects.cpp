#include "display/gdiplus_objects.h"

#include <new>

namespace vostrel {

pass_graphics::pass_graphics(HDC device_context) {
    void* memory = gdip::GdipAlloc(sizeof(block));
    if (memory == nullptr) return;
    block_ = new (memory) block{nullptr, Gdiplus::Ok};
    block_->last_status = gdip::GdipCreateFromHDC(device_context, &block_->native);
}

void pass_graphics::reset() {
    if (block_ == nullptr) return;
    if (block_->native != nullptr) gdip::GdipDeleteGraphics(block_->native);
    block_->~block();
    gdip::GdipFree(block_);
    block_ = nullptr;
}

solid_brush::solid_brush(Gdiplus::ARGB color) {
    gdip::GdipCreateSolidFill(color, &native_);
}

solid_brush::~solid_brush() {
    if (native_ != nullptr) gdip::GdipDeleteBrush(native_);
}

world_pen::world_pen(Gdiplus::ARGB color, Gdiplus::REAL width) {
    gdip::GdipCreatePen1(color, width, Gdiplus::UnitWorld, &native_);
}

world_pen::~world_pen() {
    if (native_ != nullptr) gdip::GdipDeletePen(native_);
}

// Without the family (a fresh Wine prefix has no "Courier New"), the
// system's fixed-pitch family keeps the texts on their grid.
font_family::font_family(const WCHAR* name) {
    if (gdip::GdipCreateFontFamilyFromName(name, nullptr, &native_) == Gdiplus::Ok &&
        native_ != nullptr)
        return;
    native_ = nullptr;
    if (gdip::GdipGetGenericFontFamilyMonospace(&native_) != Gdiplus::Ok) native_ = nullptr;
}

font_family::~font_family() {
    if (native_ != nullptr) gdip::GdipDeleteFontFamily(native_);
}

text_font::text_font(const font_family& family, Gdiplus::REAL em_size, INT style,
                     Gdiplus::Unit unit) {
    gdip::GdipCreateFont(family.get(), em_size, style, unit, &native_);
}

text_font::~text_font() {
    if (native_ != nullptr) gdip::GdipDeleteFont(native_);
}

} // namespace vostrel
