// The texts of the display's lines. Each is formatted into a fixed buffer
// that nothing writes past: a text too long for it keeps its beginning.
#pragma once

#include "display/display_grid.h"
#include "state/gauge_state.h"

#include <array>
#include <cstdint>

namespace vostrel {

// A line's text: at most 34 characters and the terminating zero.
using line_text = std::array<char, LINE_BUFFER_BYTES>;

// "%-3s %3s %-6s %03d %6d": designator, label, frequency, course, length.
// The course is shown as tuning sends it (whole_degrees_toward_zero): a
// course that is not finite or does not fit 32 bits shows 000.
line_text runway_row(const runway_entry& entry);
// "%-3s %-10s %-3s %-s ": airport, label, type, frequency.
line_text navaid_row(const navaid_entry& entry);
// "APT: %-4s - Elev:%s" with the first 6 characters of identifier and elevation.
line_text airport_header(const text& ident, const text& elevation);
// "> " followed by the typed identifier.
line_text input_line(const text& typed_ident);

} // namespace vostrel
