// Owners of the GDI+ objects a draw pass draws with. Each deletes its object
// when it goes, so the creation and deletion orders of a pass follow from the
// order in which it declares its owners, on every path out of it.
#pragma once

#include "win_api.h"

namespace vostrel {

// The pass's Graphics object. Its memory comes from GDI+'s allocator, as the
// library's own Graphics class takes it, and goes back after the object.
class pass_graphics {
public:
    explicit pass_graphics(HDC device_context);
    ~pass_graphics() { reset(); }
    pass_graphics(const pass_graphics&) = delete;
    pass_graphics& operator=(const pass_graphics&) = delete;

    // Null when there was no memory for it or GDI+ could not make it.
    Gdiplus::GpGraphics* get() const { return block_ != nullptr ? block_->native : nullptr; }
    // Deletes the object (GdipDeleteGraphics), then frees its memory (GdipFree).
    void reset();

private:
    // The library's Graphics object as its header lays it out, native
    // object then last status: the block takes the same size from GDI+'s
    // allocator. The status is kept as that object keeps it, not read.
    struct block {
        Gdiplus::GpGraphics* native;
        Gdiplus::Status last_status;
    };
    block* block_ = nullptr;
};

class solid_brush {
public:
    explicit solid_brush(Gdiplus::ARGB color);
    ~solid_brush();
    solid_brush(const solid_brush&) = delete;
    solid_brush& operator=(const solid_brush&) = delete;
    Gdiplus::GpBrush* get() const { return native_; }

private:
    Gdiplus::GpSolidFill* native_ = nullptr;
};

// A pen whose width is in world units, so it scales with the display.
class world_pen {
public:
    world_pen(Gdiplus::ARGB color, Gdiplus::REAL width);
    ~world_pen();
    world_pen(const world_pen&) = delete;
    world_pen& operator=(const world_pen&) = delete;
    Gdiplus::GpPen* get() const { return native_; }

private:
    Gdiplus::GpPen* native_ = nullptr;
};

// A family from the system's installed fonts, or, where it is not installed,
// the system's generic fixed-pitch family.
class font_family {
public:
    explicit font_family(const WCHAR* name);
    ~font_family();
    font_family(const font_family&) = delete;
    font_family& operator=(const font_family&) = delete;
    const Gdiplus::GpFontFamily* get() const { return native_; }

private:
    Gdiplus::GpFontFamily* native_ = nullptr;
};

class text_font {
public:
    // Made whether or not the family exists: GDI+ refuses a missing family.
    text_font(const font_family& family, Gdiplus::REAL em_size, INT style, Gdiplus::Unit unit);
    ~text_font();
    text_font(const text_font&) = delete;
    text_font& operator=(const text_font&) = delete;
    const Gdiplus::GpFont* get() const { return native_; }

private:
    Gdiplus::GpFont* native_ = nullptr;
};

} // namespace vostrel
