// An RGB picture, origin top-left, one byte per channel: what the hosts'
// renderer draws gauges into and what their snapshots are written from.
#pragma once

#include <cstdint>
#include <vector>

namespace render {

struct rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(rgb, rgb) = default;
};

// The colour IMAGE_USE_TRANSPARENCY leaves out.
inline constexpr rgb TRANSPARENT_BLACK{0, 0, 0};

class rgb_image {
public:
    rgb_image() = default;
    rgb_image(int width, int height, rgb fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Reading outside the picture gives black; writing outside is clipped.
    rgb at(int x, int y) const { return contains(x, y) ? pixels_[index(x, y)] : rgb{}; }
    void set(int x, int y, rgb colour) {
        if (contains(x, y)) pixels_[index(x, y)] = colour;
    }
    void fill_rect(int x, int y, int w, int h, rgb colour);

    const std::vector<rgb>& pixels() const { return pixels_; }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<rgb> pixels_;
};

} // namespace render
