#include "area_overlay.h"

#include "bitmap_font.h"

#include <algorithm>
#include <array>

namespace render {
namespace {

constexpr std::array<rgb, 6> OUTLINE_COLOURS = {{
    {255, 230, 0},   // yellow
    {0, 230, 255},   // cyan
    {255, 70, 255},  // magenta
    {120, 255, 60},  // green
    {255, 140, 20},  // orange
    {255, 255, 255}, // white
}};
constexpr int LABEL_PAD = 1;
constexpr int LABEL_LINE = GLYPH_HEIGHT + 2 * LABEL_PAD;

void outline(rgb_image& picture, const PIXBOX& b, rgb colour) {
    picture.fill_rect(b.x, b.y, b.w, 1, colour);
    picture.fill_rect(b.x, b.y + b.h - 1, b.w, 1, colour);
    picture.fill_rect(b.x, b.y, 1, b.h, colour);
    picture.fill_rect(b.x + b.w - 1, b.y, 1, b.h, colour);
}

// Boxes come from a module's records; bounding them keeps the edge arithmetic
// in range without moving any edge that could show.
PIXBOX bounded(const PIXBOX& b) {
    const auto bound = [](long long v) {
        constexpr long long LIMIT = 1 << 20;
        return std::clamp(v, -LIMIT, LIMIT);
    };
    const long long x0 = bound(b.x);
    const long long y0 = bound(b.y);
    const long long x1 = bound(static_cast<long long>(b.x) + b.w);
    const long long y1 = bound(static_cast<long long>(b.y) + b.h);
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
            static_cast<int>(y1 - y0)};
}

bool overlaps(const PIXBOX& a, const PIXBOX& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The first free line from the box's top down to the picture's bottom; the
// box's own top when every line is taken.
PIXBOX place_label(const PIXBOX& area, int label_w, const rgb_image& picture,
                   const std::vector<PIXBOX>& taken) {
    const int w = label_w + 2 * LABEL_PAD;
    const int x = std::max(0, std::min(area.x + 1, picture.width() - w));
    const int top = std::max(0, area.y + 1);
    for (int y = top; y + LABEL_LINE <= std::max(picture.height(), top + LABEL_LINE);
         y += LABEL_LINE) {
        const PIXBOX candidate{x, y, w, LABEL_LINE};
        if (std::none_of(taken.begin(), taken.end(),
                         [&](const PIXBOX& t) { return overlaps(candidate, t); }))
            return candidate;
    }
    return {x, top, w, LABEL_LINE};
}

} // namespace

void outline_areas(rgb_image& picture, const std::vector<labelled_area>& areas) {
    std::vector<labelled_area> shown;
    for (const labelled_area& area : areas)
        if (area.box.w > 0 && area.box.h > 0) shown.push_back({bounded(area.box), area.label});

    // All outlines first, so that no outline runs through a label.
    for (std::size_t n = 0; n < shown.size(); ++n)
        outline(picture, shown[n].box, OUTLINE_COLOURS[n % OUTLINE_COLOURS.size()]);

    std::vector<PIXBOX> taken;
    for (std::size_t n = 0; n < shown.size(); ++n) {
        const labelled_area& area = shown[n];
        // A label is only for an area that shows at least in part.
        if (area.label.empty() || !overlaps(area.box, {0, 0, picture.width(), picture.height()}))
            continue;
        const PIXBOX band = place_label(area.box, text_width(area.label), picture, taken);
        taken.push_back(band);
        picture.fill_rect(band.x, band.y, band.w, band.h, rgb{0, 0, 0});
        draw_text(picture, band.x + LABEL_PAD, band.y + LABEL_PAD, area.label,
                  OUTLINE_COLOURS[n % OUTLINE_COLOURS.size()]);
    }
}

} // namespace render
