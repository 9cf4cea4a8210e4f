// Where things stand on the display, in display units of the fixed 239 x 78
// space: the line grid, the input band and the cursor box; and how much of a
// text each line takes.
#pragma once

namespace vostrel {

inline constexpr float DISPLAY_WIDTH_UNITS = 239.0f;
inline constexpr float DISPLAY_HEIGHT_UNITS = 78.0f;

inline constexpr int LIST_LINES = 4;
inline constexpr int LINE_PITCH = 12; // list line n has its text at y = 12 n
inline constexpr int INPUT_LINE_Y = 61;
// The input band under the input line, three units short of the display's width.
inline constexpr int INPUT_BAND_RIGHT = 236;
inline constexpr int INPUT_BAND_BOTTOM = 74;
inline constexpr int CURSOR_BOX_WIDTH = 28; // the box frames the designator column
inline constexpr int CURSOR_BOX_HEIGHT = 12;

// Capacities in wide characters, terminator included, of the texts' conversion.
inline constexpr int LINE_TEXT_CAPACITY = 27;  // page header and list lines
inline constexpr int INPUT_TEXT_CAPACITY = 35; // input line
inline constexpr int WIDE_BUFFER_UNITS = 36;

// A list line's text buffer: 34 characters and the terminating zero.
inline constexpr int LINE_BUFFER_BYTES = 35;

} // namespace vostrel
