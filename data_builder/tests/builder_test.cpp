#include "fixtures.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace data_builder;

namespace {

std::vector<std::string> fields_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string f; in >> f;)
        fields.push_back(f);
    return fields;
}

std::string apt_runway(const std::string& a, const std::string& b, double lat1, double lon1,
                       double lat2, double lon2) {
    std::ostringstream row;
    row.precision(8);
    row << std::fixed << "100 30.00 1 0 0.25 0 0 0 " << a << ' ' << lat1 << ' ' << lon1
        << " 0 0 0 0 0 0 " << b << ' ' << lat2 << ' ' << lon2 << " 0 0 0 0 0 0\r\n";
    return row.str();
}

} // namespace

// ILS and LOC ends carry frequency and magnetic course, the visual ends end
// with an underscore; headings are magnetic (36 is true 0, magnetic 0.16: 360).
TEST(Builder, WritesAnAirportsEndsAndNearbyNavaids) {
    built b = build(apt_header(1000) + QTST_AIRPORT + "99\r\n",
                    nav_header(810) + QTST_NAV_810 + "99\r\n");
    EXPECT_EQ(b.files.runways, QTST_RUNWAY_LINE);
    EXPECT_EQ(b.files.navaids, "QTST QN NDB 415\r\nQTST QTV VOR 115.80\r\n");
    EXPECT_EQ(b.summary.airports_written, 1);
    EXPECT_EQ(b.summary.runway_ends, 4);
    EXPECT_EQ(b.summary.ils_matched, 1);
    EXPECT_EQ(b.summary.loc_matched, 1);
    EXPECT_EQ(b.summary.navaids_read, 2);
    EXPECT_TRUE(b.summary.lines_rejected.empty());
}

// apt.dat 1200 names the region (field 1); nav.dat 1150 adds a region column
// and may carry the localizer's magnetic course, 271 here against the 270
// the model gives.
TEST(Builder, ReadsEachVersionsColumns) {
    struct {
        int apt_version;
        std::string apt_extra;
        int nav_version;
        std::string localizer_27;
        std::string expected_start;
        std::string expected_27;
    } cases[] = {
        {1000, "", 810, "5 0.0 119.995 0 11795 18 270.000 IQTW QTST 27 LOC\r\n", "QTST - 0 ",
         "27_LOC_270_10957_117.95_270"},
        {1200, "1302 region_code ZZ\r\n", 1100,
         "5 0.0 119.995 0 11795 18 270.000 IQTW QTST ZZ 27 LOC\r\n", "QTST ZZ 0 ",
         "27_LOC_270_10957_117.95_270"},
        {1100, "1302 city Nowhere\r\n", 1150,
         "5 0.0 119.995 0 11795 18 97830.000 IQTW QTST ZZ 27 LOC\r\n", "QTST - 0 ",
         "27_LOC_270_10957_117.95_271"},
        {1200, "", 1200, "5 0.0 119.995 0 11795 18 270.000 IQTW QTST ZZ 27 LOC\r\n", "QTST - 0 ",
         "27_LOC_270_10957_117.95_270"},
    };
    for (const auto& c : cases) {
        built b = build(apt_header(c.apt_version) + QTST_AIRPORT + c.apt_extra,
                        nav_header(c.nav_version) + c.localizer_27);
        EXPECT_EQ(b.files.runways.rfind(c.expected_start, 0), 0u) << b.files.runways;
        EXPECT_NE(b.files.runways.find(" " + c.expected_27 + " "), std::string::npos)
            << c.nav_version << ": " << b.files.runways;
    }
}

// 22 ends: the ILS end of the shortest runway stays; of the others the two
// of the shortest runways go (22, then 23 after its twin 05); the ends kept
// stay in file order.
TEST(Builder, KeepsTwentyEndsPreferringIlsThenLength) {
    std::string apt = apt_header(1000) + "1 0 0 0 QBIG Many Runways\r\n";
    for (int i = 0; i < 11; ++i) // runway i (04/22 to 14/32) is 0.01 + 0.002 i degrees long
        apt += apt_runway(std::to_string(104 + i).substr(1), std::to_string(22 + i), 0.01 * i,
                          120.0, 0.01 * i, 120.01 + 0.002 * i);
    std::string nav = nav_header(810) + "4 0.0 120.014 0 11030 18 90.0 IBIG QBIG 04 ILS\r\n";
    built b = build(apt, nav);
    std::vector<std::string> fields = fields_of(b.files.runways);
    ASSERT_EQ(fields.size(), 3u + 20u);
    EXPECT_EQ(fields[3].rfind("04_ILS_", 0), 0u);
    EXPECT_EQ(fields[4].rfind("05_VIS_", 0), 0u);
    EXPECT_EQ(fields[5].rfind("06_VIS_", 0), 0u);
    EXPECT_EQ(fields.back().rfind("32_VIS_", 0), 0u);
    EXPECT_EQ(b.summary.ends_over_limit, 2);
    EXPECT_EQ(b.summary.runway_ends, 20);
}

// NDBs east of QTST's reference point (0 N, 120.015 E) along the equator:
// one just inside 30 NM, one just outside; 22 within: the nearest 20 listed.
TEST(Builder, ListsNavaidsWithinTheRadiusNearestFirstAtMostTwenty) {
    const double degrees_per_nm = 1852 / (6378137 * 3.14159265358979323846 / 180);
    auto ndb = [&](const std::string& ident, double nm) {
        std::ostringstream row;
        row.precision(8);
        row << std::fixed << "2 0.0 " << 120.015 + nm * degrees_per_nm << " 0 300 25 0.0 " << ident
            << " NDB\r\n";
        return row.str();
    };
    std::string border = nav_header(810) + ndb("OUT", 30.01) + ndb("IN", 29.99);
    EXPECT_EQ(build(apt_header(1000) + QTST_AIRPORT, border).files.navaids, "QTST IN NDB 300\r\n");

    std::string many = nav_header(810);
    for (int i = 22; i >= 1; --i)
        many += ndb("N" + std::to_string(i), i);
    built b = build(apt_header(1000) + QTST_AIRPORT, many);
    std::vector<std::string> lines = fields_of(b.files.navaids);
    ASSERT_EQ(lines.size(), 20u * 4u);
    EXPECT_EQ(lines[1], "N1");
    EXPECT_EQ(lines[19 * 4 + 1], "N20");
    EXPECT_EQ(b.summary.navaids_over_limit, 2);

    options wide;
    wide.radius_nm = 40;
    EXPECT_EQ(build(apt_header(1000) + QTST_AIRPORT, border, wide).files.navaids,
              "QTST IN NDB 300\r\nQTST OUT NDB 300\r\n");
}

// Only what the pilot can type is written; what is left out is counted.
TEST(Builder, SkipsAirportsThePilotCannotSelectOrLand) {
    std::string apt = apt_header(1000) + "1 10 0 0 X-01 Hyphen Field\r\n" +
                      apt_runway("09", "27", 0, 121, 0, 121.01) +
                      "16 0 0 0 QSEA Seaplane Base\r\n" + "101 49 1 09 0 121 27 0 121.01\r\n" +
                      "17 0 0 0 QHEL Heliport\r\n" + "102 H1 0 121 0 10 10 1 0 0 0.25 0\r\n" +
                      "1 0 0 0 QPAD Helipad Only\r\n" + "102 H1 0 121 0 10 10 1 0 0 0.25 0\r\n" +
                      "1 0 0 0 qlow lower case\r\n" + apt_runway("09", "27", 1, 121, 1, 121.01) +
                      QTST_AIRPORT + "1 5 0 0 QTST Second Entry\r\n" +
                      apt_runway("01", "19", 2, 121, 2.01, 121);
    built b = build(apt, nav_header(810) + QTST_NAV_810);
    EXPECT_EQ(b.files.runways.substr(0, 9), "QLOW - 0 ");
    EXPECT_NE(b.files.runways.find("\r\n" + QTST_RUNWAY_LINE.substr(0, 20)), std::string::npos);
    EXPECT_EQ(b.summary.airports_written, 2);
    const std::map<std::string, long> skipped = {{"duplicate identifier", 1},
                                                 {"heliport", 1},
                                                 {"identifier not letters and digits", 1},
                                                 {"no land runway", 1},
                                                 {"seaplane base", 1}};
    EXPECT_EQ(b.summary.airports_skipped, skipped);
}

TEST(Builder, CountsLocalizersWithoutTheirRunway) {
    std::string nav = nav_header(810) + QTST_NAV_810 +
                      "4 0.0 120.0 0 10990 18 45.0 IXXX QTST 05 ILS\r\n"   // no such end
                      "4 0.0 120.0 0 10990 18 90.0 IYYY QNONE 09 ILS\r\n"  // no such airport
                      "4 0.0 120.0 0 10990 18 270.0 IZZZ QTST 27 ILS\r\n"; // ILS over the LOC
    built b = build(apt_header(1000) + QTST_AIRPORT, nav);
    EXPECT_EQ(b.summary.localizers_without_runway.count, 2);
    EXPECT_EQ(
        b.summary.localizers_without_runway.first,
        (std::vector<std::string>{"QTST 05 IXXX 109.90: bearing 45.0 degrees off the heading of 09",
                                  "QNONE 09 IYYY 109.90: no such airport"}));
    EXPECT_EQ(b.summary.localizers_second_for_end, 1);
    EXPECT_NE(b.files.runways.find(" 27_ILS_270_10957_109.90_270 "), std::string::npos);
}

TEST(Builder, OnlyWritesTheAirportsAskedFor) {
    options o;
    o.only = {"QTST", "QNONE"};
    std::string apt = apt_header(1000) + "1 0 0 0 QOTH Other\r\n" +
                      apt_runway("09", "27", 1, 121, 1, 121.01) + QTST_AIRPORT;
    built b = build(apt, nav_header(810) + QTST_NAV_810, o);
    EXPECT_EQ(b.files.runways, QTST_RUNWAY_LINE);
    EXPECT_EQ(b.summary.not_found, std::vector<std::string>{"QNONE"});
}
