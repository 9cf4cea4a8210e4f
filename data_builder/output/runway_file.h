// The runway file's line of one airport:
//   IDENT FIELD1 ELEVATION DESIGNATOR_LABEL_HEADING_LENGTH_FREQUENCY_COURSE ...
// one runway field per runway end, at most 20.
#pragma once

#include "data/runway_line_format.h"
#include "model/localizer_matching.h"
#include "model/world.h"
#include "output/line_counts.h"

#include <map>
#include <string>

namespace data_builder {

// The reader of the display sets the limit.
inline constexpr int MAX_RUNWAY_FIELDS = vostrel::RUNWAY_FIELDS;

// Whole degrees from 1 to 360 (0 means "no course" to the radio): 0.4 is 360.
int whole_degrees(double degrees);

// The airport's line with its CR LF; `declination` (degrees, east positive)
// turns true headings and courses into magnetic ones, except at ends whose
// designator ends in T (true-referenced, as in northern Canada).
std::string runway_line(const airport& a, double declination, const localizer_index& localizers,
                        line_counts& summary);

} // namespace data_builder
