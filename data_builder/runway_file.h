// The runway file's line of one airport:
//   IDENT FIELD1 ELEVATION DESIGNATOR_LABEL_HEADING_LENGTH_FREQUENCY_COURSE ...
// one runway field per runway end, at most 20.
#pragma once

#include "summary.h"
#include "world.h"

#include <map>
#include <string>

namespace world_data {

inline constexpr int MAX_RUNWAY_FIELDS = 20;

// The localizer serving each runway end, by runway_end_key.
using localizer_index = std::map<std::string, const localizer*>;

// "KSFO 28R": an airport's end; the designator's leading zeros are dropped so
// that apt.dat's "04L" and a nav.dat's "4L" name the same end.
std::string runway_end_key(std::string_view airport, std::string_view designator);

// Which localizer serves each end of `airports`: an ILS before a LOC, else
// the first in the file. Counts the localizers without a runway end and
// those for an end that already has one.
localizer_index match_localizers(const std::vector<airport>& airports,
                                 const std::vector<localizer>& localizers, build_summary& summary);

// Whole degrees from 1 to 360 (0 means "no course" to the radio): 0.4 is 360.
int whole_degrees(double degrees);

// The airport's line with its CR LF; `declination` (degrees, east positive)
// turns true headings and courses into magnetic ones.
std::string runway_line(const airport& a, double declination, const localizer_index& localizers,
                        build_summary& summary);

} // namespace world_data
