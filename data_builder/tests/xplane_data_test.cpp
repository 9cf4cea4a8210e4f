// The files as X-Plane 11 and 12 and the navigation-data subscriptions write
// them, and the places where the data is not what a pilot expects.
#include "fixtures.h"
#include "xplane/file_header.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace data_builder;

namespace {

// A runway along `heading` (true, degrees) from (lat, lon), about 2 km long.
std::string runway_along(const std::string& a, const std::string& b, double lat, double lon,
                         double heading) {
    const double deg = 3.14159265358979323846 / 180, span = 0.02;
    std::ostringstream row;
    row.precision(8);
    row << std::fixed << "100 30.00 1 0 0.25 0 0 0 " << a << ' ' << lat << ' ' << lon
        << " 0 0 0 0 0 0 " << b << ' ' << lat + span * std::cos(heading * deg) << ' '
        << lon + span * std::sin(heading * deg) << " 0 0 0 0 0 0\r\n";
    return row.str();
}

// "LAT LON": `span` degrees from (lat, lon) along `heading`, as runway_along
// lays a runway out.
std::string along(double lat, double lon, double heading, double span) {
    const double deg = 3.14159265358979323846 / 180;
    std::ostringstream point;
    point.precision(8);
    point << std::fixed << lat + span * std::cos(heading * deg) << ' '
          << lon + span * std::sin(heading * deg);
    return point.str();
}
// Where the localizer of the runway runway_along lays from (lat, lon) stands:
// some 450 m beyond its far end, or beyond its first end for the other end.
std::string beyond_far_end(double lat, double lon, double heading) {
    return along(lat, lon, heading, 0.024);
}
std::string before_first_end(double lat, double lon, double heading) {
    return along(lat, lon, heading + 180, 0.004);
}

std::string localizer(const std::string& ident, const std::string& runway, double bearing,
                      const std::string& antenna, int frequency = 10990, int code = 4,
                      const std::string& airport = "QREN") {
    std::ostringstream row;
    row << code << ' ' << antenna << " 0 " << frequency << " 18 " << bearing << ' ' << ident << ' '
        << airport << ' ' << runway << " ILS\r\n";
    return row.str();
}

// The runway field of `designator` in a runway line ("" when there is none).
std::string field_of(const std::string& line, const std::string& designator) {
    std::istringstream in(line);
    for (std::string f; in >> f;)
        if (f.rfind(designator + "_", 0) == 0) return f;
    return "";
}

} // namespace

TEST(XPlaneData, EachFormIsReadAsWritten) {
    for (int apt : {1100, 1200})
        for (int nav : {1100, 1150, 1200}) {
            SCOPED_TRACE(std::to_string(apt) + "/" + std::to_string(nav));
            built b = build(xplane_apt(apt), xplane_nav(nav));
            EXPECT_EQ(b.files.runways, xplane_runway_line(nav));
            EXPECT_EQ(b.files.navaids, "QTST QN NDB 415\r\nQTST QTV VOR 115.80\r\n");
            EXPECT_TRUE(b.summary.lines_rejected.empty());
            ASSERT_EQ(b.summary.inputs.size(), 2u);
            EXPECT_EQ(b.summary.inputs[0].header.version, apt);
            EXPECT_EQ(b.summary.inputs[0].header.cycle, "2303");
            EXPECT_EQ(b.summary.inputs[0].header.build, "20230222");
            EXPECT_EQ(b.summary.inputs[1].header.cycle, "2304");
        }
}

// Row 1's placeholder is replaced by the ICAO code; a later airport whose row
// 1 is that code is a duplicate, and the first in the file stays.
TEST(XPlaneData, TheIcaoCodeWinsAndTheFirstAirportOfAnIdentifierStays) {
    std::string apt = xplane_apt(1200);
    apt.insert(apt.rfind("99\r\n"),
               "1 500 0 0 QTST Old Field\r\n" + runway_along("01", "19", 1, 121, 0));
    built b = build(apt, xplane_nav(1200));
    EXPECT_EQ(b.files.runways, xplane_runway_line(1200));
    EXPECT_EQ(b.summary.airports_skipped.at("duplicate identifier"), 1);
}

// QREN: 07L/25R and 07R/25L along 70 degrees, 12/30 along 120, 11/29 along
// 125; where the antenna stands decides, the designator among ends alike.
TEST(XPlaneData, LocalizersFindTheirEndByPositionThenByDesignator) {
    const std::string apt =
        apt_header(1100) + "1 0 0 0 QREN Renumbered Field\r\n" +
        runway_along("07L", "25R", 0, 120, 70) + runway_along("07R", "25L", 0.01, 120, 70) +
        runway_along("12", "30", 0.02, 120, 120) + runway_along("11", "29", 0.03, 120, 125);
    const std::string by_07l = beyond_far_end(0, 120, 70), by_07r = beyond_far_end(0.01, 120, 70),
                      by_25l = before_first_end(0.01, 120, 70),
                      by_12 = beyond_far_end(0.02, 120, 120),
                      by_30 = before_first_end(0.02, 120, 120);
    struct {
        const char* name;
        std::string nav;
        const char* end;
        const char* expected; // the end's field from its label on ("" when VIS)
        long by_position, without, misaligned;
    } cases[] = {
        {"renumbered: the end whose line it stands on", localizer("IABC", "08L", 70.4, by_07l),
         "07L", "ILS_", 1, 0, 0},
        {"re-lettered: the side letter does not decide", localizer("IABC", "08L", 70.4, by_07r),
         "07R", "ILS_", 1, 0, 0},
        {"more than 15 degrees off", localizer("IABC", "26L", 270, by_25l), "25L", "", 0, 1, 0},
        {"of two ends along the bearing, the one it stands by", localizer("IABC", "13", 122, by_12),
         "12", "ILS_", 1, 0, 0},
        {"33 km from the end it names", localizer("IABC", "07L", 70.4, "0.3 120.0"), "07L", "", 0,
         1, 0},
        {"the named end more than 30 degrees off", localizer("IABC", "30", 340, by_30), "30", "", 0,
         0, 1},
        {"the named end 20 degrees off", localizer("IABC", "30", 280, by_30), "30", "ILS_", 0, 0,
         0},
        {"the aligned localizer over the first",
         localizer("IFST", "12", 140, by_12) + localizer("IALN", "12", 120.5, by_12, 11030, 5),
         "12", "LOC_", 0, 0, 0},
        {"the named end over one found by position",
         localizer("IBRG", "13", 120, by_12) + localizer("INAM", "12", 120, by_12, 11030, 5), "12",
         "LOC_", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        built b = build(apt, nav_header(810) + c.nav);
        const std::string field = field_of(b.files.runways, c.end);
        if (*c.expected == 0)
            EXPECT_NE(field.find("_VIS_"), std::string::npos) << field;
        else
            EXPECT_NE(field.find(std::string("_") + c.expected), std::string::npos) << field;
        EXPECT_EQ(b.summary.localizers_by_position.count, c.by_position);
        EXPECT_EQ(b.summary.localizers_without_runway.count, c.without);
        EXPECT_EQ(b.summary.localizers_misaligned.count, c.misaligned);
    }
    // How the summary lists the two.
    auto first_listed = [&](const std::string& nav, counted_list build_summary::*list) {
        const built b = build(apt, nav_header(810) + nav);
        return (b.summary.*list).first.empty() ? std::string() : (b.summary.*list).first[0];
    };
    const std::string renumbered = first_listed(localizer("IABC", "08L", 70.4, by_07l),
                                                &build_summary::localizers_by_position);
    EXPECT_EQ(renumbered.rfind("QREN 07L took IABC of 08L (0.", 0), 0u) << renumbered;
    EXPECT_EQ(
        first_listed(localizer("IABC", "30", 340, by_30), &build_summary::localizers_misaligned),
        "QREN 30 IABC 109.90: bearing 40.2 degrees off the heading of 30");
}

// At 75 N 95 W the variation is some 10 degrees or more: a T end keeps the
// true heading and a computed course stays true; its neighbour is magnetic.
TEST(XPlaneData, TrueReferencedEndsKeepTrueHeadingsAndCourses) {
    const std::string apt = apt_header(1100) + "1 0 0 0 QTRU True North\r\n" +
                            runway_along("09T", "27T", 75, -95, 90) +
                            runway_along("18", "36", 75.01, -95, 180);
    const std::string nav =
        nav_header(810) +
        localizer("ITRU", "09T", 90, beyond_far_end(75, -95, 90), 10990, 4, "QTRU") +
        localizer("IMAG", "18", 180, beyond_far_end(75.01, -95, 180), 11030, 4, "QTRU");
    built b = build(apt, nav);
    const std::string t = field_of(b.files.runways, "09T");
    EXPECT_EQ(t.substr(0, 11), "09T_ILS_090") << t;
    EXPECT_EQ(t.substr(t.size() - 4), "_090") << t;
    const std::string m = field_of(b.files.runways, "18");
    EXPECT_NE(m.substr(0, 10), "18_ILS_180") << m;
    EXPECT_EQ(b.summary.true_heading_ends, 2);
}

TEST(XPlaneData, FrequenciesGoOnTheChannelGridAndEachNavaidIsListedOnce) {
    const std::string nav = nav_header(810) +
                            "4 0.0 120.035 0 11009 18 90.0 IQTS QTST 09 ILS\r\n"
                            "3 0.0 120.100 0 11583 130 0.0 QTV QUARTZ VOR\r\n"
                            "3 0.0 120.101 0 11585 130 0.0 QTV QUARTZ VOR again\r\n"
                            "3 0.0 120.102 0 11590 130 0.0 QTV QUARTZ VOR elsewhere\r\n"
                            "2 0.0 120.103 0 300 25 0.0 QTV QUARTZ NDB\r\n";
    built b = build(apt_header(1000) + QTST_AIRPORT, nav);
    EXPECT_NE(b.files.runways.find(" 09_ILS_090_10957_110.10_090 "), std::string::npos);
    EXPECT_EQ(b.files.navaids,
              "QTST QTV VOR 115.85\r\nQTST QTV VOR 115.90\r\nQTST QTV NDB 300\r\n");
    EXPECT_EQ(b.summary.frequencies_on_grid.count, 2);
    EXPECT_NE(b.summary.frequencies_on_grid.first[0].find(":3: IQTS 110.09 is 110.10"),
              std::string::npos)
        << b.summary.frequencies_on_grid.first[0];
    EXPECT_EQ(b.summary.navaids_repeated, 1);
}

TEST(XPlaneData, OldCyclesAreWarnedOf) {
    struct {
        const char* cycle;
        double start; // negative: not a cycle
    } cycles[] = {{"2013.10", 2013 + 9 * 28 / 365.25},
                  {"2303", 2023 + 2 * 28 / 365.25},
                  {"202401", 2024},
                  {"", -1},
                  {"23", -1},
                  {"2315", -1},
                  {"cycle", -1}};
    for (const auto& c : cycles)
        EXPECT_DOUBLE_EQ(cycle_start_year(c.cycle), c.start) << c.cycle;

    options o;
    o.today = 2026.97;
    built b = build(xplane_apt(1200), xplane_nav(1200), o);
    EXPECT_EQ(b.summary.warnings,
              (std::vector<std::string>{
                  "data cycle 2303 is 3 years old: frequencies, runways and airports may have "
                  "changed",
                  "data cycle 2304 is 3 years old: frequencies, runways and airports may have "
                  "changed"}));
    o.today = 2023.9;
    EXPECT_TRUE(build(xplane_apt(1200), xplane_nav(1200), o).summary.warnings.empty());
}

// A 1302 value of 1,600 letters would make a line of some 1,650 characters,
// past what the display reads as one line: neither is taken.
TEST(XPlaneData, MetadataTooLongForTheLineIsLeftOut) {
    std::string apt = xplane_apt(1200);
    const std::string letters(1600, 'Q');
    apt.insert(apt.find("1302 city"),
               "1302 icao_code " + letters + "\r\n1302 region_code " + letters + "\r\n");
    apt.erase(apt.find("1302 icao_code QTST\r\n"), 21);
    apt.erase(apt.find("1302 region_code ZZ\r\n"), 21);
    built b = build(apt, xplane_nav(1200));
    EXPECT_EQ(b.files.runways.rfind("XQ0001 - 0 09_ILS_090_", 0), 0u) << b.files.runways;
    EXPECT_LT(b.summary.longest_runway_line, 100u);
    EXPECT_EQ(b.summary.metadata_left_out.count, 2);
    EXPECT_NE(b.summary.metadata_left_out.first.at(0).find(":5: icao_code of 1600 characters"),
              std::string::npos)
        << b.summary.metadata_left_out.first.at(0);
}
