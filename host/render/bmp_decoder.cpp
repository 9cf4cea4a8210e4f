#include "bmp_decoder.h"

#include <array>

namespace render {
namespace {

constexpr std::size_t FILE_HEADER_SIZE = 14;
constexpr std::uint32_t INFO_HEADER_SIZE = 40; // BITMAPINFOHEADER; V4 and V5 extend it
constexpr std::uint32_t BI_RGB = 0;

std::uint32_t u32(std::span<const std::uint8_t> d, std::size_t at) {
    return std::uint32_t{d[at]} | std::uint32_t{d[at + 1]} << 8 | std::uint32_t{d[at + 2]} << 16 |
           std::uint32_t{d[at + 3]} << 24;
}
std::uint16_t u16(std::span<const std::uint8_t> d, std::size_t at) {
    return static_cast<std::uint16_t>(d[at] | d[at + 1] << 8);
}

decoded_bitmap failure(std::string why) {
    return {rgb_image{}, "bitmap: " + std::move(why)};
}

} // namespace

decoded_bitmap decode_bmp(std::span<const std::uint8_t> data) {
    // A DIB starts with its header size (40 or more), never with "BM".
    const bool file_form = data.size() >= 2 && data[0] == 'B' && data[1] == 'M';
    const std::size_t info_at = file_form ? FILE_HEADER_SIZE : 0;
    if (data.size() < info_at + INFO_HEADER_SIZE) return failure("truncated header");

    const std::uint32_t header_size = u32(data, info_at);
    if (header_size < INFO_HEADER_SIZE) return failure("unsupported header size");
    if (data.size() - info_at < header_size) return failure("truncated header");
    const auto width = static_cast<std::int32_t>(u32(data, info_at + 4));
    const auto signed_height = static_cast<std::int32_t>(u32(data, info_at + 8));
    const std::uint16_t planes = u16(data, info_at + 12);
    const std::uint16_t bits = u16(data, info_at + 14);
    const std::uint32_t compression = u32(data, info_at + 16);
    const std::uint32_t colours_used = u32(data, info_at + 32);

    if (planes != 1) return failure("planes must be 1");
    if (bits != 8 && bits != 24) return failure("only 8 and 24 bits per pixel are read");
    if (compression != BI_RGB) return failure("compressed bitmaps are not read");
    // A negative height is a top-down picture; INT32_MIN has no positive twin.
    if (width <= 0 || signed_height == 0 || signed_height == INT32_MIN)
        return failure("empty or invalid size");
    const bool top_down = signed_height < 0;
    const int height = top_down ? -signed_height : signed_height;
    if (width > MAX_BITMAP_SIDE || height > MAX_BITMAP_SIDE ||
        static_cast<long long>(width) * height > MAX_BITMAP_PIXELS)
        return failure("too large");

    const std::size_t palette_at = info_at + header_size;
    std::size_t palette_entries = 0;
    if (bits == 8) {
        if (colours_used > 256) return failure("palette larger than 256 entries");
        palette_entries = colours_used == 0 ? 256 : colours_used;
    }
    if (data.size() - palette_at < palette_entries * 4) return failure("truncated palette");
    std::array<rgb, 256> palette{};
    for (std::size_t i = 0; i < palette_entries; ++i) {
        const std::size_t at = palette_at + 4 * i; // blue, green, red, reserved
        palette[i] = {data[at + 2], data[at + 1], data[at]};
    }

    std::size_t pixels_at = palette_at + palette_entries * 4;
    if (file_form) pixels_at = u32(data, 10);
    const std::size_t row_bytes = static_cast<std::size_t>(width) * (bits / 8);
    const std::size_t stride = (row_bytes + 3) & ~std::size_t{3};
    // The last row's padding may be missing; everything before it must be there.
    const std::size_t needed = stride * static_cast<std::size_t>(height - 1) + row_bytes;
    if (pixels_at > data.size() || data.size() - pixels_at < needed)
        return failure("truncated pixel data");

    decoded_bitmap out{rgb_image(width, height), {}};
    for (int row = 0; row < height; ++row) {
        const int y = top_down ? row : height - 1 - row;
        const std::size_t row_at = pixels_at + stride * static_cast<std::size_t>(row);
        for (int x = 0; x < width; ++x) {
            if (bits == 8) {
                // An index past the palette's entries shows as black.
                out.image.set(x, y, palette[data[row_at + static_cast<std::size_t>(x)]]);
            } else {
                const std::size_t at = row_at + 3 * static_cast<std::size_t>(x);
                out.image.set(x, y, {data[at + 2], data[at + 1], data[at]});
            }
        }
    }
    return out;
}

} // namespace render
