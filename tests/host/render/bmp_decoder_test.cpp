// Bitmap decoding: both storage forms, both depths, both row orders, and
// refusal of every damaged header field rather than a wrong or huge picture.
#include "bmp_bytes.h"
#include "bmp_decoder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace render;
using bmp_bytes::pixel;

namespace {

constexpr pixel R{255, 0, 0}, G{0, 255, 0}, B{0, 0, 255}, W{255, 255, 255}, K{0, 0, 0};

rgb to_rgb(pixel p) {
    return {p.r, p.g, p.b};
}

void expect_picture(const decoded_bitmap& d, const std::vector<std::vector<pixel>>& rows) {
    ASSERT_TRUE(d.ok()) << d.error;
    ASSERT_EQ(d.image.height(), static_cast<int>(rows.size()));
    ASSERT_EQ(d.image.width(), static_cast<int>(rows[0].size()));
    for (int y = 0; y < d.image.height(); ++y)
        for (int x = 0; x < d.image.width(); ++x)
            EXPECT_EQ(d.image.at(x, y), to_rgb(rows[y][x])) << "at " << x << "," << y;
}

// 3 x 2: rows of 9 bytes are padded to 12, which a reader ignoring the stride
// gets wrong from the second row on.
const std::vector<std::vector<pixel>> PICTURE24 = {{R, G, B}, {W, K, R}};

TEST(BmpDecoder, Reads24BitBottomUpInBothForms) {
    const std::vector<std::uint8_t> dib = bmp_bytes::dib24(PICTURE24);
    expect_picture(decode_bmp(dib), PICTURE24);
    expect_picture(decode_bmp(bmp_bytes::as_file(dib, 0)), PICTURE24);
}

TEST(BmpDecoder, Reads8BitTopDownThroughItsPalette) {
    const std::vector<std::uint8_t> dib =
        bmp_bytes::dib8_top_down({K, R, G}, {{0, 1, 2, 1, 0}, {2, 2, 1, 0, 1}});
    const std::vector<std::vector<pixel>> expected = {{K, R, G, R, K}, {G, G, R, K, R}};
    expect_picture(decode_bmp(dib), expected);
    expect_picture(decode_bmp(bmp_bytes::as_file(dib, 3 * 4)), expected);
}

TEST(BmpDecoder, IndexPastAShortPaletteIsBlack) {
    // Two entries used; index 7 names none of them.
    expect_picture(decode_bmp(bmp_bytes::dib8_top_down({R, G}, {{1, 7, 0}})), {{G, K, R}});
}

TEST(BmpDecoder, LastRowWithoutItsPaddingIsRead) {
    std::vector<std::uint8_t> dib = bmp_bytes::dib24(PICTURE24);
    dib.resize(dib.size() - 3); // the top row (stored last) loses its 3 padding bytes
    expect_picture(decode_bmp(dib), PICTURE24);
}

TEST(BmpDecoder, FileFormPixelOffsetIsHonoured) {
    // A gap between palette and pixels, as some writers leave.
    std::vector<std::uint8_t> file = bmp_bytes::as_file(bmp_bytes::dib24(PICTURE24), 0);
    file.insert(file.begin() + 54, 6, 0xEE);
    bmp_bytes::put32(file, 10, 54 + 6);
    expect_picture(decode_bmp(file), PICTURE24);
}

TEST(BmpDecoder, RefusesDamagedOrUnsupportedBitmaps) {
    using bmp_bytes::put16;
    using bmp_bytes::put32;
    using edit = std::function<void(std::vector<std::uint8_t>&)>;
    const struct {
        const char* what;
        edit damage;
    } cases[] = {
        {"empty", [](auto& v) { v.clear(); }},
        {"header cut short", [](auto& v) { v.resize(30); }},
        {"header size 12", [](auto& v) { put32(v, 0, 12); }},
        {"header size past the end", [](auto& v) { put32(v, 0, 0xFFFFFFF0u); }},
        {"width 0", [](auto& v) { put32(v, 4, 0); }},
        {"negative width", [](auto& v) { put32(v, 4, 0xFFFFFFFDu); }},
        {"height 0", [](auto& v) { put32(v, 8, 0); }},
        {"height INT32_MIN", [](auto& v) { put32(v, 8, 0x80000000u); }},
        {"too wide", [](auto& v) { put32(v, 4, MAX_BITMAP_SIDE + 1); }},
        {"too many pixels",
         [](auto& v) {
             put32(v, 4, 16000);
             put32(v, 8, 16000);
         }},
        {"2 planes", [](auto& v) { put16(v, 12, 2); }},
        {"16 bits", [](auto& v) { put16(v, 14, 16); }},
        {"32 bits", [](auto& v) { put16(v, 14, 32); }},
        {"RLE8", [](auto& v) { put32(v, 16, 1); }},
        {"pixels cut short", [](auto& v) { v.resize(v.size() - 4); }},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> dib = bmp_bytes::dib24(PICTURE24);
        c.damage(dib);
        const decoded_bitmap d = decode_bmp(dib);
        EXPECT_FALSE(d.ok()) << c.what;
        EXPECT_TRUE(d.image.empty()) << c.what;
    }
}

TEST(BmpDecoder, RefusesDamagedPalettesAndFileOffsets) {
    std::vector<std::uint8_t> dib = bmp_bytes::dib8_top_down({K, R, G}, {{0, 1, 2}});
    std::vector<std::uint8_t> huge_palette = dib;
    bmp_bytes::put32(huge_palette, 32, 257);
    EXPECT_FALSE(decode_bmp(huge_palette).ok());
    std::vector<std::uint8_t> short_palette = dib;
    short_palette.resize(40 + 2 * 4); // three entries declared, two there
    EXPECT_FALSE(decode_bmp(short_palette).ok());

    std::vector<std::uint8_t> file = bmp_bytes::as_file(bmp_bytes::dib24(PICTURE24), 0);
    bmp_bytes::put32(file, 10, 0xFFFFFFF0u); // pixel offset far past the end
    EXPECT_FALSE(decode_bmp(file).ok());
    bmp_bytes::put32(file, 10, static_cast<std::uint32_t>(file.size() - 4));
    EXPECT_FALSE(decode_bmp(file).ok());
}

} // namespace
