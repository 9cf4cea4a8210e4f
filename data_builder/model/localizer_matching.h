// Which localizer serves which runway end: by the designator a nav.dat
// names, or by the heading of a runway renumbered since.
#pragma once

#include "model/match_counts.h"
#include "model/world.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace data_builder {

// The localizer serving one runway end, and how it was found.
struct end_match {
    const runway_end* end = nullptr;
    const localizer* loc = nullptr;
    double degrees_off = 0; // between the localizer's bearing and the end's heading
    bool by_bearing = false;
};

// The localizer serving each runway end, by runway_end_key.
using localizer_index = std::map<std::string, end_match>;

// Localizers whose bearing lies farther than this from the end they name
// serve no end: the file contradicts itself (often the other end's localizer).
inline constexpr double MAX_DEGREES_OFF_NAMED_END = 30;
// A renumbered runway: the end whose heading lies this close to the bearing.
inline constexpr double MAX_DEGREES_OFF_BY_BEARING = 15;
// Of several localizers of one end, one within this of its heading is aligned.
inline constexpr double MAX_DEGREES_OFF_ALIGNED = 5;

// The angle between two directions, 0 to 180 degrees.
double degrees_between(double a, double b);

// "KSFO 28R": an airport's end; the designator's leading zeros are dropped so
// that apt.dat's "04L" and a nav.dat's "4L" name the same end.
std::string runway_end_key(std::string_view airport, std::string_view designator);

// Which localizer serves each end of `airports` (sorted by identifier). A
// localizer goes to the end of its airport (by identifier, or by row 1's
// where `1302 icao_code` replaced it) that has its designator, when its
// bearing lies within 30 degrees of that end's heading; where no end has the
// designator, to the one end within 15 degrees of the same L/C/R side. Of
// several for one end: one aligned within 5 degrees, then one matched by
// designator, then an ILS before a LOC, then the first in the file. Counts
// and lists what finds no end.
localizer_index match_localizers(const std::vector<airport>& airports,
                                 const std::vector<localizer>& localizers, match_counts& summary);

// "12.3": an angle as the summary lists it.
std::string degrees_text(double degrees);

} // namespace data_builder
