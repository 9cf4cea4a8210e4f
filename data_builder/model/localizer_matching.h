// Which localizer serves each runway end: where its antenna stands decides
// (localizer_siting.h), the row's designator among ends that fit alike, and
// a row that contradicts itself is never written as it stands.
#pragma once

#include "model/match_counts.h"
#include "model/world.h"

#include <unordered_map>

namespace data_builder {

// The localizer serving one runway end, and how it was found.
struct end_match {
    const runway_end* end = nullptr;
    const localizer* loc = nullptr;
    double degrees_off = 0;      // between the localizer's bearing and the end's heading
    bool by_position = false;    // the end is not the one the row names (renumbered, re-lettered)
    bool bearing_course = false; // the row contradicts itself: the course is the bearing's
};

// Of several localizers of one end, one within this of its heading is aligned.
inline constexpr double MAX_DEGREES_OFF_ALIGNED = 5;

// The localizer serving each runway end of the airports it was made from.
using localizer_index = std::unordered_map<const runway_end*, end_match>;

// Matches each localizer to an end of the airport it names (by identifier,
// or by row 1's where `1302 icao_code` replaced it; where both name an
// airport, the one its antenna fits). An end takes it when the siting says
// the antenna serves it. A row whose published course lies more than
// MAX_DEGREES_COURSE_FROM_BEARING from its bearing less the airport's
// `declination`, or whose bearing serves the opposite end from the one it
// names, goes to the end its antenna and bearing fit with the bearing's
// course, or to none. Of several for one end: a row that agrees with itself
// first, then one aligned within 5 degrees, then one on the end it names,
// then an ILS before a LOC, then the first in the file. Counts and lists
// what finds no end, and why.
localizer_index match_localizers(const std::vector<airport>& airports,
                                 const std::vector<localizer>& localizers, match_counts& summary);

} // namespace data_builder
