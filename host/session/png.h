// The PNG file of a picture the hosts write (`snap`, `snap-areas`): colour
// type 2, 8 bits, deflate stored blocks, rows top down.
#pragma once

#include "rgb_image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace host {

std::vector<std::uint8_t> encode_png(const render::rgb_image& image);
// Writes it; false for an empty picture or a file that cannot be written.
bool write_png(const std::string& path, const render::rgb_image& image);

} // namespace host
