#include "gauge_renderer.h"

#include "element_tree.h"
#include "placement.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace render {
namespace {

struct box {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

class tree_painter {
public:
    tree_painter(rgb_image& canvas, const gauge_sources& sources)
        : canvas_(canvas), sources_(sources) {}

    // Draws the element over its parent's box; the box its children move in.
    box draw_element(const ELEMENT_HEADER& element, box parent) {
        switch (element.element_type) {
        case ELEMENT_TYPE_STATIC_IMAGE:
            return draw_static(element);
        case ELEMENT_TYPE_NEEDLE:
            draw_needle(reinterpret_cast<const ELEMENT_NEEDLE&>(element));
            return parent;
        case ELEMENT_TYPE_MOVING_IMAGE:
            return draw_moving(reinterpret_cast<const ELEMENT_MOVING_IMAGE&>(element), parent);
        default:
            return parent;
        }
    }

private:
    const rgb_image* picture_of(const ELEMENT_HEADER& element) const {
        if ((element.image_flags & IMAGE_CREATE_DIBSECTION) != 0 && sources_.surface) {
            if (const rgb_image* surface = sources_.surface(element)) return surface;
        }
        return sources_.bitmap ? sources_.bitmap(element.resource_id) : nullptr;
    }

    element_values values_of(const ELEMENT_HEADER& element) const {
        return sources_.values ? sources_.values(element) : element_values{};
    }

    static bool transparent(const ELEMENT_HEADER& element) {
        return (element.image_flags & IMAGE_USE_TRANSPARENCY) != 0;
    }

    // Positions come from a module's records: the arithmetic is done in 64
    // bits and clipped to the canvas, so that no position can overflow.
    void blit(const rgb_image& picture, long long x, long long y, bool keyed) {
        const long long sx0 = std::max(0LL, -x);
        const long long sy0 = std::max(0LL, -y);
        const long long sx1 = std::min<long long>(picture.width(), canvas_.width() - x);
        const long long sy1 = std::min<long long>(picture.height(), canvas_.height() - y);
        for (long long sy = sy0; sy < sy1; ++sy) {
            for (long long sx = sx0; sx < sx1; ++sx) {
                const rgb c = picture.at(static_cast<int>(sx), static_cast<int>(sy));
                if (keyed && c == TRANSPARENT_BLACK) continue;
                canvas_.set(static_cast<int>(x + sx), static_cast<int>(y + sy), c);
            }
        }
    }

    box draw_static(const ELEMENT_HEADER& element) {
        const rgb_image* picture = picture_of(element);
        if (picture == nullptr) return {element.position.x, element.position.y, 0, 0};
        blit(*picture, element.position.x, element.position.y, transparent(element));
        return {element.position.x, element.position.y, picture->width(), picture->height()};
    }

    box draw_moving(const ELEMENT_MOVING_IMAGE& element, box parent) {
        const ELEMENT_HEADER& header = element.header;
        const rgb_image* picture = picture_of(header);
        if (picture == nullptr) return {header.position.x, header.position.y, 0, 0};
        const element_values v = values_of(header);
        const long long room_x = static_cast<long long>(parent.x) + parent.w -
                                 (static_cast<long long>(header.position.x) + picture->width());
        const long long room_y = static_cast<long long>(parent.y) + parent.h -
                                 (static_cast<long long>(header.position.y) + picture->height());
        const auto travel = [](long long room) {
            return static_cast<int>(std::clamp<long long>(room, 0, MAX_TRAVEL));
        };
        const long long x = static_cast<long long>(header.position.x) +
                            moving_offset(v.x, element.x.min, element.x.max, travel(room_x));
        const long long y = static_cast<long long>(header.position.y) +
                            moving_offset(v.y, element.y.min, element.y.max, travel(room_y));
        blit(*picture, x, y, transparent(header));
        // A box handed to children stays where its arithmetic cannot overflow.
        return {records::bounded(x), records::bounded(y), picture->width(), picture->height()};
    }

    // Inverse mapping: every canvas pixel the turned bitmap can cover looks up
    // its source pixel, nearest neighbour, so angle 0 reproduces the bitmap.
    void draw_needle(const ELEMENT_NEEDLE& needle) {
        const ELEMENT_HEADER& header = needle.header;
        const rgb_image* picture = picture_of(header);
        if (picture == nullptr) return;
        const double angle = needle_angle(needle.nonlinearity,
                                          static_cast<int>(records::nonlinearity_length(needle)),
                                          header.position, values_of(header).needle);
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        const double px = header.position.x;
        const double py = header.position.y;
        const double ox = header.offset.x;
        const double oy = header.offset.y;
        // The bitmap's farthest corner from the pivot bounds what it can cover.
        const double reach = std::hypot(std::max(ox, picture->width() - 1 - ox),
                                        std::max(oy, picture->height() - 1 - oy)) +
                             1;
        // The square it can cover, clipped to the canvas before any conversion to int.
        const auto first = [](double v) { return static_cast<int>(std::fmax(0.0, std::floor(v))); };
        const auto last = [](double v, int size) {
            return static_cast<int>(std::fmin(size - 1.0, std::ceil(v)));
        };
        const int x0 = first(px - reach);
        const int y0 = first(py - reach);
        const int x1 = last(px + reach, canvas_.width());
        const int y1 = last(py + reach, canvas_.height());
        const bool keyed = transparent(header);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const double dx = x - px;
                const double dy = y - py;
                const double fx = c * dx + s * dy + ox;
                const double fy = -s * dx + c * dy + oy;
                // Inside the bitmap once rounded to the nearest pixel.
                if (!(fx > -0.5 && fy > -0.5 && fx < picture->width() - 0.5 &&
                      fy < picture->height() - 0.5))
                    continue;
                const rgb colour = picture->at(static_cast<int>(std::lround(fx)),
                                               static_cast<int>(std::lround(fy)));
                if (keyed && colour == TRANSPARENT_BLACK) continue;
                canvas_.set(x, y, colour);
            }
        }
    }

    static constexpr long long MAX_TRAVEL = 1 << 20;

    rgb_image& canvas_;
    const gauge_sources& sources_;
};

// The gauge's size: the extent, from its origin, of its top-level images.
box gauge_extent(ELEMENT_HEADER* const* list, const gauge_sources& sources) {
    box extent;
    if (!sources.bitmap) return extent;
    const std::size_t n = records::list_length(list);
    for (std::size_t i = 0; i < n; ++i) {
        const ELEMENT_HEADER& e = *list[i];
        if (e.element_type != ELEMENT_TYPE_STATIC_IMAGE &&
            e.element_type != ELEMENT_TYPE_MOVING_IMAGE)
            continue;
        const rgb_image* picture = sources.bitmap(e.resource_id);
        if (picture == nullptr) continue;
        const long long right = static_cast<long long>(e.position.x) + picture->width();
        const long long bottom = static_cast<long long>(e.position.y) + picture->height();
        extent.w = static_cast<int>(std::clamp<long long>(right, extent.w, MAX_GAUGE_SIDE));
        extent.h = static_cast<int>(std::clamp<long long>(bottom, extent.h, MAX_GAUGE_SIDE));
    }
    return extent;
}

} // namespace

rgb_image render_gauge(ELEMENT_HEADER* const* element_list, const gauge_sources& sources) {
    const box extent = gauge_extent(element_list, sources);
    rgb_image canvas(extent.w, extent.h);
    tree_painter painter(canvas, sources);
    // Elements are drawn in walk order, each over its parent's box; a child
    // of a top-level element moves within that element's image.
    std::map<const ELEMENT_HEADER*, box> drawn;
    records::for_each_element(element_list, [&](ELEMENT_HEADER& e, ELEMENT_HEADER* parent) {
        drawn[&e] = painter.draw_element(e, parent != nullptr ? drawn[parent] : extent);
        return true;
    });
    return canvas;
}

} // namespace render
