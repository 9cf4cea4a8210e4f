// The display's drawing style: its palette and its one font.
#pragma once

#include "win_api.h"

namespace vostrel {

inline constexpr Gdiplus::ARGB INPUT_BAND_COLOR = 0xFF800080;
inline constexpr Gdiplus::ARGB TEXT_COLOR = 0xFF5BE5A7;
inline constexpr Gdiplus::ARGB HIGHLIGHT_COLOR = 0xFFE9B73E;
inline constexpr Gdiplus::ARGB CLEAR_COLOR = 0x00000000;

inline constexpr const wchar_t* TEXT_FONT_FAMILY = L"Courier New";
inline constexpr float TEXT_FONT_EM_SIZE = 14.0f;

} // namespace vostrel
