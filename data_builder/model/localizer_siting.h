// Where a localizer's antenna stands against the runways of its airport, and
// so which runway end it can serve. A localizer's antenna stands beyond the
// far end of the runway it serves, on the extended centre line, its front
// course pointing at it along the runway; an offset localizer (a course a few
// degrees off the runway's) stands off the line where its course, flown
// back, leads to the threshold. The figures and their sources are in
// docs/data-files.md ("Where a localizer stands").
#pragma once

#include "model/world.h"

#include <string>
#include <string_view>

namespace data_builder {

namespace siting {
// Along the extended centre line, from the far end: nominally 300 to 600 m
// beyond it; short of it where the data's runway takes in a stopway or an
// extension, farther where terrain asks for it.
inline constexpr double MAX_METRES_SHORT_OF_FAR_END = 1000;
inline constexpr double MAX_METRES_BEYOND_FAR_END = 3000;
// Across it: the antenna array stands on the line; this is the data's error.
inline constexpr double MAX_METRES_OFF_CENTRE_LINE = 150;
// An offset course (at least this far off the runway's heading; a parallel
// runway's localizer is not) may stand anywhere from the threshold on,
// beside the runway too, and farther beyond the far end (a directional aid
// in a valley), when the course, flown back, passes the threshold within
// the distance below.
inline constexpr double MIN_DEGREES_OFFSET = 1;
inline constexpr double MAX_METRES_COURSE_FROM_THRESHOLD = 1000;
inline constexpr double MAX_METRES_OFFSET_BEYOND_FAR_END = 5000;
// The bearing against the heading of the end it serves: the end the row
// names may be served by an offset course (LDA) up to the straight-in limit
// of 30 degrees; another end (the runway renumbered since) only within 15,
// and only from its centre line.
inline constexpr double MAX_DEGREES_OFF_NAMED_END = 30;
inline constexpr double MAX_DEGREES_OFF_OTHER_END = 15;
} // namespace siting

// Where an antenna stands against one end of a runway (the end approached).
struct antenna_place {
    double beyond_far_end_m = 0;  // along the centre line past the other end; negative short of it
    double past_threshold_m = 0;  // the same from the approached end; negative before it
    double off_centre_line_m = 0; // across the extended centre line, right of the approach positive
    double course_from_threshold_m = 0; // how far the course, flown back, passes the threshold
    bool threshold_behind = false;      // the threshold lies on the approach side of the antenna
    double degrees_off = 0;             // between the bearing and the end's heading
};

antenna_place place_against(const runway& r, int end, const geo_point& antenna,
                            double true_bearing);

// What the siting needs of a localizer's row.
struct localizer_position {
    geo_point antenna;
    double true_bearing = 0;     // of its front course, degrees
    std::string_view designator; // of the end the row names
};

// Which end of `a` the localizer serves, by where its antenna stands.
struct siting_result {
    const runway_end* end = nullptr; // null: no end fits
    bool named = false;              // the end has the designator the row names
    bool back_course = false;        // the antenna stands before the named end: a back course
    bool misaligned = false;         // the named end is there, its heading too far from the bearing
    antenna_place place;             // against the end served, or the nearest end that ruled it out
    std::string why_not;             // when no end fits: "antenna 713 m off the centre line of 22"
};

// Every end of every runway is tried. An end fits when the bearing lies
// within the figures above of its heading, and the antenna on its centre
// line within the distances above of its far end, or (the end the row
// names) on an offset course that leads to its threshold. An end the row
// names serves when it fits; another end only when none of those does (the
// runway renumbered or re-lettered since). Of several ends that fit alike
// (two runways of one designator), the one the antenna stands nearest: on a
// centre line before on an offset course, then by the distance from it.
siting_result site_localizer(const airport& a, const localizer_position& l);

} // namespace data_builder
