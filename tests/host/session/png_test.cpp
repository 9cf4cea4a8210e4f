// PNG output of the hosts' pictures: signature, header, chunk checksums, and pixel rows that come
// back exactly, also across the stored blocks' 65535-byte limit.
#include "session/png.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

using namespace host;

namespace {

std::uint32_t be32(const std::vector<std::uint8_t>& v, std::size_t at) {
    return std::uint32_t{v[at]} << 24 | std::uint32_t{v[at + 1]} << 16 |
           std::uint32_t{v[at + 2]} << 8 | v[at + 3];
}

std::uint32_t reference_crc(const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFF;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

struct chunk {
    std::string type;
    std::vector<std::uint8_t> body;
};

// Splits the file into chunks, checking every CRC on the way.
std::vector<chunk> chunks_of(const std::vector<std::uint8_t>& png) {
    std::vector<chunk> out;
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        const std::uint32_t n = be32(png, at);
        chunk c{std::string(png.begin() + at + 4, png.begin() + at + 8),
                {png.begin() + at + 8, png.begin() + at + 8 + n}};
        EXPECT_EQ(be32(png, at + 8 + n), reference_crc(png.data() + at + 4, n + 4)) << c.type;
        out.push_back(std::move(c));
        at += 12 + n;
    }
    EXPECT_EQ(at, png.size());
    return out;
}

// Undoes stored deflate blocks, checking their lengths and the Adler-32.
std::vector<std::uint8_t> unstore(const std::vector<std::uint8_t>& z) {
    std::vector<std::uint8_t> raw;
    std::size_t at = 2;
    bool last = false;
    while (!last) {
        last = (z.at(at) & 1) != 0;
        EXPECT_EQ(z.at(at) >> 1, 0) << "stored block";
        const unsigned n = z.at(at + 1) | z.at(at + 2) << 8;
        const unsigned check = z.at(at + 3) | z.at(at + 4) << 8;
        EXPECT_EQ(n ^ check, 0xFFFFu);
        raw.insert(raw.end(), z.begin() + at + 5, z.begin() + at + 5 + n);
        at += 5 + n;
    }
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t x : raw)
        a = (a + x) % 65521, b = (b + a) % 65521;
    EXPECT_EQ(be32(z, at), b << 16 | a);
    EXPECT_EQ(at + 4, z.size());
    return raw;
}

render::rgb_image pattern(int w, int h) {
    render::rgb_image p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.set(x, y,
                  {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                   static_cast<std::uint8_t>(x * 7 + y * 13)});
    return p;
}

TEST(PngWriter, RowsComeBackExactly) {
    for (const auto& [w, h] : {std::pair{3, 2}, std::pair{200, 150}}) { // 90 kB: two blocks
        const render::rgb_image picture = pattern(w, h);
        const std::vector<std::uint8_t> png = encode_png(picture);
        ASSERT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
                  (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
        const std::vector<chunk> cs = chunks_of(png);
        ASSERT_EQ(cs.size(), 3u);
        EXPECT_EQ(cs[0].type, "IHDR");
        EXPECT_EQ(be32(cs[0].body, 0), static_cast<std::uint32_t>(w));
        EXPECT_EQ(be32(cs[0].body, 4), static_cast<std::uint32_t>(h));
        EXPECT_EQ(std::vector<std::uint8_t>(cs[0].body.begin() + 8, cs[0].body.end()),
                  (std::vector<std::uint8_t>{8, 2, 0, 0, 0}));
        EXPECT_EQ(cs[1].type, "IDAT");
        EXPECT_EQ(cs[2].type, "IEND");

        const std::vector<std::uint8_t> raw = unstore(cs[1].body);
        ASSERT_EQ(raw.size(), static_cast<std::size_t>(h) * (1 + 3 * w));
        for (int y = 0; y < h; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * (1 + 3 * w);
            EXPECT_EQ(raw[row], 0);
            for (int x = 0; x < w; ++x) {
                const render::rgb c = picture.at(x, y);
                const auto at = raw.begin() + static_cast<std::ptrdiff_t>(row + 1 + 3 * x);
                ASSERT_EQ((std::vector<std::uint8_t>(at, at + 3)),
                          (std::vector<std::uint8_t>{c.r, c.g, c.b}))
                    << "row " << y << ", column " << x;
            }
        }
    }
}

TEST(PngWriter, AnEmptyPictureWritesNoFile) {
    const std::string path = ::testing::TempDir() + "refused.png";
    for (const render::rgb_image& bad : {render::rgb_image{}, render::rgb_image(0, 5)}) {
        std::remove(path.c_str());
        EXPECT_FALSE(write_png(path, bad));
        EXPECT_EQ(std::fopen(path.c_str(), "rb"), nullptr);
    }
}

TEST(PngWriter, WritesTheEncodedBytesOrReportsFailure) {
    const std::string path = ::testing::TempDir() + "pattern.png";
    ASSERT_TRUE(write_png(path, pattern(4, 4)));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<std::uint8_t> bytes(4096);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    EXPECT_EQ(bytes, encode_png(pattern(4, 4)));
    EXPECT_FALSE(write_png(::testing::TempDir() + "no/such/folder/x.png", pattern(4, 4)));
}

} // namespace
