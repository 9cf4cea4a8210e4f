// GDI+ flat interface: objects are counted while they live; draw calls are
// recorded, and texts drawn are kept with their position and brush colour.
#include "world.h"

#include <cstdlib>

using namespace standin::detail;
using namespace Gdiplus;

namespace {

struct gdip_block {
    char bytes[16];
};

GpStatus status_for(const char* function) {
    if (auto r = scripted(function)) return static_cast<GpStatus>(*r);
    return Ok;
}

// Creates an object of `kind` unless a failure was scripted for `function`.
template <typename T>
GpStatus create(const char* function, const std::string& kind, T** out, std::uint32_t argb = 0) {
    GpStatus status = status_for(function);
    if (status != Ok) {
        *out = nullptr;
        return status;
    }
    void* object = new gdip_block{};
    label_for(kind, object);
    the_world().gdip_objects[object].argb = argb;
    ++the_world().gdip_created;
    *out = object;
    return Ok;
}

GpStatus destroy(const char* function, void* object) {
    record(function, arg(object));
    auto& objects = the_world().gdip_objects;
    auto it = objects.find(object);
    if (object == nullptr || it == objects.end()) return InvalidParameter;
    objects.erase(it);
    ++the_world().gdip_deleted;
    delete static_cast<gdip_block*>(object);
    return status_for(function);
}

// GDI+ refuses an object that does not exist (never made, or deleted).
bool live(const void* object) {
    return object != nullptr && the_world().gdip_objects.count(object) != 0;
}

// The status of a call on existing objects: refused when one does not exist.
template <typename... Objects> GpStatus status_on(const char* function, const Objects*... objects) {
    if (!(live(objects) && ...)) return InvalidParameter;
    return status_for(function);
}

std::string points_arg(const GpPoint* points, INT count) {
    std::string out = "[";
    for (INT i = 0; points != nullptr && i < count; ++i) {
        if (i > 0) out += ' ';
        out += '(';
        out += std::to_string(points[i].X);
        out += ',';
        out += std::to_string(points[i].Y);
        out += ')';
    }
    out += ']';
    return out;
}

} // namespace

namespace standin {

const std::vector<drawn_text>& texts_drawn() {
    return the_world().texts;
}
void clear_texts_drawn() {
    the_world().texts.clear();
}

int live_gdiplus_objects() {
    return static_cast<int>(the_world().gdip_objects.size());
}
int live_gdiplus_allocations() {
    return the_world().allocations;
}
long long gdiplus_objects_created() {
    return the_world().gdip_created;
}
long long gdiplus_objects_deleted() {
    return the_world().gdip_deleted;
}

HDC create_device_context() {
    return static_cast<HDC>(new_handle());
}

} // namespace standin

namespace Gdiplus {

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                      GdiplusStartupOutput* output) {
    record("GdiplusStartup", arg(static_cast<const void*>(token)),
           input ? "{" + arg(input->GdiplusVersion) + ", " +
                       arg(reinterpret_cast<const void*>(input->DebugEventCallback)) + ", " +
                       arg(input->SuppressBackgroundThread) + ", " +
                       arg(input->SuppressExternalCodecs) + "}"
                 : "null",
           arg(static_cast<const void*>(output)));
    GpStatus status = status_for("GdiplusStartup");
    if (status == Ok && token != nullptr) *token = reinterpret_cast<ULONG_PTR>(new_handle());
    return status;
}

void GdiplusShutdown(ULONG_PTR token) {
    record("GdiplusShutdown", hex(token));
}

namespace DllExports {

void* GdipAlloc(std::size_t size) {
    record("GdipAlloc", arg(static_cast<unsigned long>(size)));
    if (auto r = scripted("GdipAlloc"); r && *r == 0) return nullptr;
    ++the_world().allocations;
    return std::malloc(size == 0 ? 1 : size);
}

void GdipFree(void* memory) {
    record("GdipFree", memory ? std::string("block") : std::string("null"));
    if (memory == nullptr) return;
    --the_world().allocations;
    std::free(memory);
}

GpStatus GdipCreateFromHDC(HDC hdc, GpGraphics** graphics) {
    record("GdipCreateFromHDC", arg(static_cast<const void*>(hdc)));
    if (hdc == nullptr) {
        *graphics = nullptr;
        return OutOfMemory;
    }
    return create("GdipCreateFromHDC", "graphics", graphics);
}

GpStatus GdipDeleteGraphics(GpGraphics* graphics) {
    return destroy("GdipDeleteGraphics", graphics);
}

GpStatus GdipSetSmoothingMode(GpGraphics* graphics, SmoothingMode mode) {
    record("GdipSetSmoothingMode", arg(graphics), arg(static_cast<int>(mode)));
    return status_on("GdipSetSmoothingMode", graphics);
}

GpStatus GdipGraphicsClear(GpGraphics* graphics, ARGB color) {
    record("GdipGraphicsClear", arg(graphics), hex(color));
    return status_on("GdipGraphicsClear", graphics);
}

GpStatus GdipScaleWorldTransform(GpGraphics* graphics, REAL sx, REAL sy, GpMatrixOrder order) {
    record("GdipScaleWorldTransform", arg(graphics), arg(sx), arg(sy),
           arg(static_cast<int>(order)));
    return status_on("GdipScaleWorldTransform", graphics);
}

GpStatus GdipResetWorldTransform(GpGraphics* graphics) {
    record("GdipResetWorldTransform", arg(graphics));
    return status_on("GdipResetWorldTransform", graphics);
}

GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush) {
    record("GdipCreateSolidFill", hex(color));
    return create("GdipCreateSolidFill", "brush", brush, color);
}

GpStatus GdipDeleteBrush(GpBrush* brush) {
    return destroy("GdipDeleteBrush", brush);
}

GpStatus GdipCreatePen1(ARGB color, REAL width, GpUnit unit, GpPen** pen) {
    record("GdipCreatePen1", hex(color), arg(width), arg(static_cast<int>(unit)));
    return create("GdipCreatePen1", "pen", pen, color);
}

GpStatus GdipDeletePen(GpPen* pen) {
    return destroy("GdipDeletePen", pen);
}

GpStatus GdipCreateFontFamilyFromName(const WCHAR* name, GpFontCollection* collection,
                                      GpFontFamily** family) {
    record("GdipCreateFontFamilyFromName", arg(name), arg(collection));
    return create("GdipCreateFontFamilyFromName", "family", family);
}

GpStatus GdipGetGenericFontFamilyMonospace(GpFontFamily** family) {
    record("GdipGetGenericFontFamilyMonospace", arg(static_cast<const void*>(family)));
    return create("GdipGetGenericFontFamilyMonospace", "family", family);
}

GpStatus GdipDeleteFontFamily(GpFontFamily* family) {
    return destroy("GdipDeleteFontFamily", family);
}

GpStatus GdipCreateFont(const GpFontFamily* family, REAL em_size, INT style, Unit unit,
                        GpFont** font) {
    record("GdipCreateFont", arg(family), arg(em_size), arg(style), arg(static_cast<int>(unit)));
    if (family == nullptr) {
        *font = nullptr;
        return InvalidParameter;
    }
    return create("GdipCreateFont", "font", font);
}

GpStatus GdipDeleteFont(GpFont* font) {
    return destroy("GdipDeleteFont", font);
}

GpStatus GdipFillPolygonI(GpGraphics* graphics, GpBrush* brush, const GpPoint* points, INT count,
                          GpFillMode fill_mode) {
    record("GdipFillPolygonI", arg(graphics), arg(brush), points_arg(points, count), arg(count),
           arg(static_cast<int>(fill_mode)));
    return status_on("GdipFillPolygonI", graphics, brush);
}

GpStatus GdipDrawLinesI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count) {
    record("GdipDrawLinesI", arg(graphics), arg(pen), points_arg(points, count), arg(count));
    return status_on("GdipDrawLinesI", graphics, pen);
}

GpStatus GdipDrawLineI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2) {
    record("GdipDrawLineI", arg(graphics), arg(pen), arg(x1), arg(y1), arg(x2), arg(y2));
    return status_on("GdipDrawLineI", graphics, pen);
}

GpStatus GdipDrawString(GpGraphics* graphics, const WCHAR* text, INT length, const GpFont* font,
                        const RectF* layout, const GpStringFormat* format, const GpBrush* brush) {
    record("GdipDrawString", arg(graphics), arg(text), arg(length), arg(font),
           layout ? "{" + arg(layout->X) + ", " + arg(layout->Y) + ", " + arg(layout->Width) +
                        ", " + arg(layout->Height) + "}"
                  : "null",
           arg(format), arg(brush));
    auto& w = the_world();
    auto it = w.gdip_objects.find(brush);
    if (text == nullptr || font == nullptr || layout == nullptr || it == w.gdip_objects.end() ||
        w.gdip_objects.find(graphics) == w.gdip_objects.end())
        return InvalidParameter;
    GpStatus status = status_for("GdipDrawString");
    if (status == Ok)
        w.texts.push_back({layout->X, layout->Y, it->second.argb, utf8_of(text, length)});
    return status;
}

} // namespace DllExports
} // namespace Gdiplus
