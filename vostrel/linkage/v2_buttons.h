// The six buttons of the V2 bezel in gauge pixels: where BMP_V2_BACKGROUND
// shows them and the parent boxes of their mouse areas. tools/make_bitmaps.py
// reads the boxes from this file to draw the bezel, so keep one
// `V2_BUTTON_<LABEL> = {x, y, w, h};` per button.
#pragma once

#include "panel.h"

namespace vostrel {

inline constexpr PIXBOX V2_BUTTON_APT = {10, 135, 45, 15};
inline constexpr PIXBOX V2_BUTTON_NAV = {70, 135, 45, 15};
inline constexpr PIXBOX V2_BUTTON_PREV = {124, 135, 45, 15};
inline constexpr PIXBOX V2_BUTTON_NEXT = {180, 135, 45, 15};
inline constexpr PIXBOX V2_BUTTON_ENTER = {240, 135, 45, 15};
inline constexpr PIXBOX V2_BUTTON_KBD = {130, 160, 45, 15};

} // namespace vostrel
