// PNG encoding of a rendered picture: 8-bit RGB, no interlace, deflate in
// stored blocks (no compression library on either platform). The same picture
// always gives the same bytes.
#pragma once

#include "rgb_image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace render {

// PNG has no empty picture: an empty one gives no bytes, and no file.
std::vector<std::uint8_t> encode_png(const rgb_image& picture);
// False when the file cannot be written in full.
bool write_png(const std::string& path, const rgb_image& picture);

} // namespace render
