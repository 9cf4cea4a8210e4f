// Decoding of the bitmaps a gauge module carries. A bitmap resource is a
// device-independent bitmap without the file header (BITMAPINFOHEADER,
// palette, pixels); a .bmp file has the 14-byte "BM" header in front. Both
// are read here, in the forms the modules use: uncompressed, 8 bits per pixel
// with a palette or 24 bits per pixel, bottom-up or top-down.
#pragma once

#include "rgb_image.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace render {

// Larger pictures are refused rather than allocated: no panel bitmap comes
// near, and a damaged header must not make the host ask for gigabytes.
inline constexpr int MAX_BITMAP_SIDE = 16384;
inline constexpr long long MAX_BITMAP_PIXELS = 32LL * 1024 * 1024;

struct decoded_bitmap {
    rgb_image image;
    std::string error; // empty when `image` holds the picture
    bool ok() const { return error.empty(); }
};

decoded_bitmap decode_bmp(std::span<const std::uint8_t> data);

} // namespace render
