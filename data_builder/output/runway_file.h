// The runway file's line of one airport:
//   IDENT FIELD1 ELEVATION DESIGNATOR_LABEL_HEADING_LENGTH_FREQUENCY_COURSE ...
// one runway field per runway end, at most 20.
#pragma once

#include "data/runway_line_format.h"
#include "model/localizer_matching.h"
#include "model/world.h"
#include "output/line_counts.h"

#include <string>

namespace data_builder {

// The reader of the display sets the limit.
inline constexpr int MAX_RUNWAY_FIELDS = vostrel::RUNWAY_FIELDS;
// What a line may hold, as docs/data-files.md promises: every field is
// bounded before the line is made (identifier, region code, elevation of
// -2000 to 30000 ft, runway fields whose designators have 3 characters and
// whose numbers are bounded), far below the display's reading limit.
inline constexpr std::size_t MAX_RUNWAY_FIELD_LENGTH = 31;
inline constexpr std::size_t MAX_RUNWAY_LINE_LENGTH = 700;

// Whole degrees from 1 to 360 (0 means "no course" to the radio): 0.4 is 360.
int whole_degrees(double degrees);

// The airport's line with its CR LF; `declination` (degrees, east positive)
// turns true headings and courses into magnetic ones, except at ends whose
// designator ends in T (true-referenced, as in northern Canada).
std::string runway_line(const airport& a, double declination, const localizer_index& localizers,
                        line_counts& summary);

} // namespace data_builder
