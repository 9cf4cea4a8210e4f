// Whether a localizer's row contradicts itself: its published course against
// its own bearing, or its bearing against the designator it names.
#pragma once

#include <string_view>

namespace data_builder {

// A published magnetic course and the true bearing less the variation agree
// within this: the variation the course was published with may be some
// years older than the model's (a few degrees at most outside the polar
// regions, where designators end in T and courses are true).
inline constexpr double MAX_DEGREES_COURSE_FROM_BEARING = 10;

// `declination`: 0 at a true-referenced end (designator ending in T).
bool course_contradicts_bearing(double published_course, double true_bearing, double declination);

// The bearing lies more than 90 degrees from the heading the designator
// stands for ("26" and 090): it serves the opposite end. A designator with
// no number says nothing.
bool bearing_opposes_designator(std::string_view designator, double true_bearing,
                                double declination);

} // namespace data_builder
