#include "rgb_image.h"

#include <algorithm>

namespace render {

rgb_image::rgb_image(int width, int height, rgb fill) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

void rgb_image::fill_rect(int x, int y, int w, int h, rgb colour) {
    // In 64 bits, so a box reaching past INT_MAX clips instead of wrapping.
    const auto clip = [](long long v, int limit) {
        return static_cast<int>(std::clamp<long long>(v, 0, limit));
    };
    const int x0 = clip(x, width_);
    const int y0 = clip(y, height_);
    const int x1 = clip(static_cast<long long>(x) + w, width_);
    const int y1 = clip(static_cast<long long>(y) + h, height_);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx)
            pixels_[index(xx, yy)] = colour;
}

} // namespace render
