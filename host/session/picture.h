// A gauge's picture as the hosts hand it on: 8-bit RGB, rows top down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct rgb_image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb; // width * height * 3 bytes

    bool empty() const { return width <= 0 || height <= 0; }
};

// The PNG file of a picture (colour type 2, 8 bits, deflate stored blocks).
std::vector<std::uint8_t> encode_png(const rgb_image& image);
// Writes it; false when the file cannot be written.
bool write_png(const std::string& path, const rgb_image& image);

} // namespace host
