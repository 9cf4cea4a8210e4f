// Small bitmaps as a module's resources or a .bmp file hold them, built byte
// by byte so that each test can damage exactly one field.
#pragma once

#include <cstdint>
#include <vector>

namespace bmp_bytes {

struct pixel {
    std::uint8_t r, g, b;
};

inline void put16(std::vector<std::uint8_t>& v, std::size_t at, std::uint16_t x) {
    v[at] = static_cast<std::uint8_t>(x);
    v[at + 1] = static_cast<std::uint8_t>(x >> 8);
}
inline void put32(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) {
    for (int i = 0; i < 4; ++i)
        v[at + i] = static_cast<std::uint8_t>(x >> (8 * i));
}

// BITMAPINFOHEADER of a w x h picture (h < 0: top-down).
inline std::vector<std::uint8_t> info_header(int w, int h, int bits, std::uint32_t colours) {
    std::vector<std::uint8_t> v(40, 0);
    put32(v, 0, 40);
    put32(v, 4, static_cast<std::uint32_t>(w));
    put32(v, 8, static_cast<std::uint32_t>(h));
    put16(v, 12, 1);
    put16(v, 14, static_cast<std::uint16_t>(bits));
    put32(v, 32, colours);
    return v;
}

// 24 bits, rows given top first, stored bottom-up with padding.
inline std::vector<std::uint8_t> dib24(const std::vector<std::vector<pixel>>& rows) {
    const int w = static_cast<int>(rows[0].size());
    const int h = static_cast<int>(rows.size());
    std::vector<std::uint8_t> v = info_header(w, h, 24, 0);
    const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) & ~std::size_t{3};
    for (int y = h - 1; y >= 0; --y) {
        std::size_t n = 0;
        for (const pixel& p : rows[static_cast<std::size_t>(y)]) {
            v.insert(v.end(), {p.b, p.g, p.r});
            n += 3;
        }
        v.resize(v.size() + stride - n, 0);
    }
    return v;
}

// 8 bits with the given palette, stored top-down.
inline std::vector<std::uint8_t> dib8_top_down(const std::vector<pixel>& palette,
                                               const std::vector<std::vector<std::uint8_t>>& rows) {
    const int w = static_cast<int>(rows[0].size());
    const int h = static_cast<int>(rows.size());
    std::vector<std::uint8_t> v = info_header(w, -h, 8, static_cast<std::uint32_t>(palette.size()));
    for (const pixel& p : palette)
        v.insert(v.end(), {p.b, p.g, p.r, 0});
    const std::size_t stride = (static_cast<std::size_t>(w) + 3) & ~std::size_t{3};
    for (const auto& row : rows) {
        v.insert(v.end(), row.begin(), row.end());
        v.resize(v.size() + stride - row.size(), 0);
    }
    return v;
}

// The .bmp file form: "BM" header in front, pixel offset after the palette.
inline std::vector<std::uint8_t> as_file(const std::vector<std::uint8_t>& dib,
                                         std::size_t palette_bytes) {
    std::vector<std::uint8_t> v(14, 0);
    v[0] = 'B';
    v[1] = 'M';
    put32(v, 2, static_cast<std::uint32_t>(14 + dib.size()));
    put32(v, 10, static_cast<std::uint32_t>(14 + 40 + palette_bytes));
    v.insert(v.end(), dib.begin(), dib.end());
    return v;
}

} // namespace bmp_bytes
