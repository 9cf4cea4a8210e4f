#include "model/localizer_siting.h"

#include "model/geodesy.h"
#include "model/runway_designator.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace data_builder {

namespace {

constexpr double RADIANS_PER_DEGREE = 3.14159265358979323846 / 180;

std::string distance_text(double metres) {
    char text[32];
    metres = std::abs(metres);
    if (metres < 10000)
        std::snprintf(text, sizeof text, "%.0f m", metres);
    else
        std::snprintf(text, sizeof text, "%.1f km", metres / 1000);
    return text;
}

bool on_centre_line(const antenna_place& p) {
    return std::abs(p.off_centre_line_m) <= siting::MAX_METRES_OFF_CENTRE_LINE &&
           p.beyond_far_end_m >= -siting::MAX_METRES_SHORT_OF_FAR_END &&
           p.beyond_far_end_m <= siting::MAX_METRES_BEYOND_FAR_END;
}

bool on_offset_course(const antenna_place& p) {
    return p.degrees_off >= siting::MIN_DEGREES_OFFSET && p.threshold_behind &&
           p.course_from_threshold_m <= siting::MAX_METRES_COURSE_FROM_THRESHOLD &&
           p.past_threshold_m >= 0 &&
           p.beyond_far_end_m <= siting::MAX_METRES_OFFSET_BEYOND_FAR_END;
}

// Why an antenna cannot serve an end.
enum class misfit { none, bearing, off_line, short_of_far_end, before_threshold, beyond_far_end };

// `named`: the row names this end, which may then be served by an offset
// course. Of several distances out of bounds, the largest is the reason.
misfit misfit_of(const antenna_place& p, bool named) {
    const double max_degrees =
        named ? siting::MAX_DEGREES_OFF_NAMED_END : siting::MAX_DEGREES_OFF_OTHER_END;
    if (p.degrees_off > max_degrees) return misfit::bearing;
    if (on_centre_line(p) || (named && on_offset_course(p))) return misfit::none;
    misfit why = misfit::off_line;
    double worst = std::abs(p.off_centre_line_m);
    if (p.beyond_far_end_m < -siting::MAX_METRES_SHORT_OF_FAR_END && -p.beyond_far_end_m > worst) {
        why = p.past_threshold_m < 0 ? misfit::before_threshold : misfit::short_of_far_end;
        worst = -p.beyond_far_end_m;
    }
    if (p.beyond_far_end_m > siting::MAX_METRES_BEYOND_FAR_END && p.beyond_far_end_m > worst)
        why = misfit::beyond_far_end;
    return why;
}

std::string explain(misfit why, const antenna_place& p, const runway_end& e) {
    switch (why) {
    case misfit::bearing:
        return "bearing " + degrees_text(p.degrees_off) + " degrees off the heading of " +
               e.designator;
    case misfit::before_threshold:
        return "antenna " + distance_text(p.past_threshold_m) + " before the threshold of " +
               e.designator;
    case misfit::short_of_far_end:
        return "antenna " + distance_text(p.beyond_far_end_m) + " short of the far end of " +
               e.designator;
    case misfit::beyond_far_end:
        return "antenna " + distance_text(p.beyond_far_end_m) + " beyond the far end of " +
               e.designator;
    case misfit::off_line:
    case misfit::none:
        break;
    }
    return "antenna " + distance_text(p.off_centre_line_m) + " off the centre line of " +
           e.designator;
}

// Of the ends that fit, the one the antenna stands nearest: on a centre line
// before on an offset course, then by the distance from the line or the
// threshold.
auto fit_rank(const antenna_place& p) {
    return on_centre_line(p) ? std::make_pair(0, std::abs(p.off_centre_line_m))
                             : std::make_pair(1, p.course_from_threshold_m);
}

// Of the ends that do not fit, the one a reason is given for: ends the
// bearing could serve first (within 15, 30, 90 degrees), then the nearest to
// the course.
auto miss_rank(const antenna_place& p) {
    const int bearing_rank = p.degrees_off <= siting::MAX_DEGREES_OFF_OTHER_END   ? 0
                             : p.degrees_off <= siting::MAX_DEGREES_OFF_NAMED_END ? 1
                             : p.degrees_off <= 90                                ? 2
                                                                                  : 3;
    return std::make_pair(bearing_rank, p.course_from_threshold_m);
}

bool names(const localizer_position& l, const runway_end& e) {
    return same_designator(l.designator, e.designator);
}

} // namespace

antenna_place place_against(const runway& r, int end, const geo_point& antenna,
                            double true_bearing) {
    const runway_end& approached = r.ends[end];
    const runway_end& far = r.ends[1 - end];
    antenna_place p;
    // Past the far end the centre line runs on opposite the far end's own heading.
    const geodesic_line from_far = inverse(far.threshold, antenna);
    const double across = (from_far.azimuth_from - (far.true_heading + 180)) * RADIANS_PER_DEGREE;
    p.beyond_far_end_m = from_far.metres * std::cos(across);
    p.off_centre_line_m = from_far.metres * std::sin(across);
    p.past_threshold_m = p.beyond_far_end_m + r.length_m;
    // The course flown back from the antenna, against the approached threshold.
    const geodesic_line back = inverse(antenna, approached.threshold);
    const double off_course = (back.azimuth_from - (true_bearing + 180)) * RADIANS_PER_DEGREE;
    p.course_from_threshold_m = std::abs(back.metres * std::sin(off_course));
    p.threshold_behind = back.metres * std::cos(off_course) > 0;
    p.degrees_off = degrees_between(true_bearing, approached.true_heading);
    return p;
}

siting_result site_localizer(const airport& a, const localizer_position& l) {
    // The best fit among the ends the row names, and among the others.
    siting_result best_named, best_other;
    // What ruled out the first end it names; the nearest other end's reason.
    siting_result named_miss, nearest_miss;
    bool named_seen = false, other_seen = false;

    for (const runway& r : a.runways)
        for (int e = 0; e < 2; ++e) {
            const runway_end& end = r.ends[e];
            const bool named = names(l, end);
            const antenna_place p = place_against(r, e, l.antenna, l.true_bearing);
            const misfit why = misfit_of(p, named);
            if (why == misfit::none) {
                siting_result& best = named ? best_named : best_other;
                if (best.end == nullptr || fit_rank(p) < fit_rank(best.place))
                    best = {&end, named, false, false, p, {}};
            } else if (named && !named_seen) {
                named_seen = true;
                named_miss.place = p;
                named_miss.why_not = explain(why, p, end);
                named_miss.misaligned = why == misfit::bearing;
                // Before the named end, on the line of the other end's front
                // course: the back course of that localizer.
                const antenna_place other = place_against(r, 1 - e, l.antenna, l.true_bearing);
                named_miss.back_course = p.degrees_off <= siting::MAX_DEGREES_OFF_NAMED_END &&
                                         p.past_threshold_m < 0 && on_centre_line(other);
                if (named_miss.back_course)
                    named_miss.why_not =
                        "a back course: antenna before the threshold of " + end.designator;
            } else if (!other_seen || miss_rank(p) < miss_rank(nearest_miss.place)) {
                other_seen = true;
                nearest_miss.place = p;
                nearest_miss.why_not = explain(why, p, end);
            }
        }
    if (best_named.end != nullptr) return best_named;
    if (best_other.end != nullptr) return best_other;
    return named_seen ? named_miss : nearest_miss;
}

} // namespace data_builder
