// The hosts' small label font: 5 x 7 pixel glyphs on a 6-pixel advance for
// capitals, lower case, digits, the underscore and a little punctuation; any
// other character shows as '?'.
#pragma once

#include "rgb_image.h"

#include <string_view>

namespace render {

inline constexpr int GLYPH_WIDTH = 5;
inline constexpr int GLYPH_HEIGHT = 7;
inline constexpr int GLYPH_ADVANCE = 6;

int text_width(std::string_view text);
// Draws `text` with its top-left corner at (x, y); clipped to the picture.
void draw_text(rgb_image& picture, int x, int y, std::string_view text, rgb colour);

} // namespace render
