// Which runway end a localizer serves, by where its antenna stands: runways
// laid out in metres around a point on the equator.
#include "model/localizer_consistency.h"
#include "model/localizer_siting.h"

#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

using namespace data_builder;

namespace {

geo_point moved(const geo_point& from, double azimuth, double metres) {
    geo_point to;
    GeographicLib::Geodesic::WGS84().Direct(from.latitude, from.longitude, azimuth, metres,
                                            to.latitude, to.longitude);
    return to;
}

// A runway of `length` metres whose first end lies `north` metres north of
// (0, 120) and whose heading from it is `heading` (true).
runway runway_at(const char* first, const char* second, double north, double heading,
                 double length = 3000) {
    runway r;
    r.ends[0].designator = first;
    r.ends[1].designator = second;
    r.ends[0].threshold = moved({0, 120}, 0, north);
    r.ends[1].threshold = moved(r.ends[0].threshold, heading, length);
    r.ends[0].true_heading = heading;
    r.ends[1].true_heading = heading + 180;
    r.length_m = length;
    return r;
}

// An antenna `beyond` metres past the far end of `r`'s end `end` along its
// centre line and `right` metres to the right of it.
geo_point antenna_of(const runway& r, int end, double beyond, double right) {
    const double heading = r.ends[end].true_heading;
    return moved(moved(r.ends[1 - end].threshold, heading, beyond), heading + 90, right);
}

} // namespace

TEST(LocalizerSiting, PlacesTheAntennaAgainstAnEnd) {
    const runway r = runway_at("09", "27", 0, 90);
    struct {
        int end;
        double beyond, right, bearing;
    } cases[] = {{0, 450, 0, 90}, {0, -200, 120, 91}, {1, 2500, -80, 270}, {0, 400, -250, 87}};
    for (const auto& c : cases) {
        const antenna_place p =
            place_against(r, c.end, antenna_of(r, c.end, c.beyond, c.right), c.bearing);
        EXPECT_NEAR(p.beyond_far_end_m, c.beyond, 0.5) << c.beyond;
        EXPECT_NEAR(p.off_centre_line_m, c.right, 0.5) << c.right;
        EXPECT_NEAR(p.degrees_off, std::abs(c.bearing - r.ends[c.end].true_heading), 1e-6);
        EXPECT_TRUE(p.threshold_behind);
    }
    // 3 degrees left of 090 from 400 m beyond and 250 m left: the course,
    // flown back 3,400 m and more, has come back across the line.
    const antenna_place offset = place_against(r, 0, antenna_of(r, 0, 400, -250), 87);
    EXPECT_NEAR(offset.course_from_threshold_m, std::abs(-250 + 3400 * std::tan(3 * M_PI / 180)),
                2);
}

// QSIT: 09L/27R on the equator, 09R/27L 2,100 m south of it, 18/36 across them.
TEST(LocalizerSiting, TheAntennasPlaceDecidesTheEnd) {
    airport a;
    a.ident = "QSIT";
    a.runways = {runway_at("09L", "27R", 0, 90), runway_at("09R", "27L", -2100, 90),
                 runway_at("36", "18", -2500, 0, 2400)};
    const runway& north = a.runways[0];
    const runway& south = a.runways[1];
    struct {
        const char* name;
        geo_point antenna;
        double bearing;
        const char* designator;
        const char* serves; // "" when none
        bool named;
        const char* why; // the start of the reason when none
    } cases[] = {
        {"on the line 450 m beyond", antenna_of(north, 0, 450, 0), 90, "09L", "09L", true, ""},
        {"the data's error: 140 m off, 250 m short", antenna_of(north, 0, -250, 140), 90.5, "9L",
         "09L", true, ""},
        {"a re-lettered parallel: position and bearing name the south runway",
         antenna_of(south, 1, 400, 0), 270, "26R", "27L", false, ""},
        {"named for the north runway, standing on the south one's line",
         antenna_of(south, 1, 400, 0), 270, "27R", "27L", false, ""},
        {"a parallel's localizer 2,100 m to the side, the end renumbered",
         antenna_of(south, 0, 400, 0), 90, "08L", "09R", false, ""},
        {"33 km away with the designator of an end", moved({0, 120}, 0, 33000), 90, "09L", "",
         false, "antenna 33.0 km off the centre line of 09L"},
        {"6 km beyond the far end", antenna_of(north, 0, 6000, 0), 90, "09L", "", false,
         "antenna 6000 m beyond the far end of 09L"},
        {"halfway along the runway", antenna_of(north, 0, -1500, 0), 90, "09L", "", false,
         "antenna 1500 m short of the far end of 09L"},
        {"713 m off the line, aligned", antenna_of(north, 1, 500, 713), 270, "27R", "", false,
         "antenna 713 m off the centre line of 27R"},
        {"an offset course 4 degrees off that leads to the threshold",
         antenna_of(north, 0, 500, 4300 * std::tan(4 * M_PI / 180)), 94, "09L", "09L", true, ""},
        {"the same antenna with the runway's course", // a parallel's, not an offset one
         antenna_of(north, 0, 500, 4300 * std::tan(4 * M_PI / 180)), 90, "09L", "", false,
         "antenna 301 m off the centre line of 09L"},
        {"an offset course another end would have to take", antenna_of(north, 0, 500, 300), 94,
         "08L", "", false, "antenna 300 m off the centre line of 09L"},
        {"an offset course from beside the runway, 263 m from the threshold",
         antenna_of(north, 0, -2300, -300), 87, "09L", "09L", true, ""},
        {"off the line before the threshold", antenna_of(north, 0, -3500, 200), 90, "09L", "",
         false, "antenna 500 m before the threshold of 09L"},
        {"40 degrees off the end it names", antenna_of(north, 0, 450, 0), 130, "09L", "", false,
         "bearing 40.0 degrees off the heading of 09L"},
        {"a renumbered end 20 degrees off", antenna_of(north, 0, 450, 0), 110, "11", "", false,
         "bearing 20.0 degrees off the heading of 09L"},
        {"the other end's bearing: 27R named, 09L's antenna and bearing",
         antenna_of(north, 0, 400, 0), 90, "27R", "09L", false, ""},
        {"the crossing runway", antenna_of(a.runways[2], 0, 350, 0), 0, "36", "36", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const siting_result s = site_localizer(a, {c.antenna, c.bearing, c.designator});
        if (*c.serves == 0) {
            EXPECT_EQ(s.end, nullptr) << s.end->designator;
            EXPECT_EQ(s.why_not.rfind(c.why, 0), 0u) << s.why_not;
        } else {
            ASSERT_NE(s.end, nullptr) << s.why_not;
            EXPECT_EQ(s.end->designator, c.serves);
            EXPECT_EQ(s.named, c.named);
        }
    }
}

// The front course's antenna, named for the end behind it and with that
// end's bearing: flown from 27 it is a back course, which no end is given.
TEST(LocalizerSiting, ABackCourseServesNoEnd) {
    airport a;
    a.runways = {runway_at("09", "27", 0, 90)};
    const siting_result s = site_localizer(a, {antenna_of(a.runways[0], 0, 400, 0), 270, "27"});
    EXPECT_EQ(s.end, nullptr);
    EXPECT_TRUE(s.back_course);
    EXPECT_EQ(s.why_not, "a back course: antenna before the threshold of 27");
}

// Two runways 09/27, 1,500 m apart: the one whose line the antenna is on.
TEST(LocalizerSiting, OfTwoRunwaysOfOneNameTheOnePositionSupports) {
    airport a;
    a.runways = {runway_at("09", "27", 0, 90), runway_at("09", "27", 1500, 90)};
    for (int r : {0, 1}) {
        const siting_result s =
            site_localizer(a, {antenna_of(a.runways[r], 0, 400, 20), 90.2, "09"});
        EXPECT_EQ(s.end, &a.runways[r].ends[0]) << r;
        EXPECT_TRUE(s.named);
    }
}

TEST(LocalizerConsistency, ARowContradictsItselfBeyondItsFigures) {
    struct {
        double course, bearing, declination;
        bool contradicts;
    } courses[] = {{270, 90, 0, true},     {91, 90, -0.16, false}, {360, 359.8, 5.5, false},
                   {360, 4.0, 6.5, false}, {100, 85, -0.2, true},  {5, 350, 0, true}};
    for (const auto& c : courses)
        EXPECT_EQ(course_contradicts_bearing(c.course, c.bearing, c.declination), c.contradicts)
            << c.course << " against " << c.bearing;
    struct {
        const char* designator;
        double bearing, declination;
        bool opposes;
    } designators[] = {{"26", 90, 0, true},     {"09", 90, 0, false}, {"08L", 70, 0, false},
                       {"27", 90, 0, true},     {"36", 10, 0, false}, {"18T", 350, 40, true},
                       {"18", 350, 170, false}, {"XX", 90, 0, false}};
    for (const auto& d : designators)
        EXPECT_EQ(bearing_opposes_designator(d.designator, d.bearing, d.declination), d.opposes)
            << d.designator << " against " << d.bearing;
}
