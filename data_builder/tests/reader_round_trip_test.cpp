// The builder's files as the display module reads them.
#include "fixtures.h"
#include "sim_root.h"

#include "data/navaid_reader.h"
#include "data/runway_reader.h"

using namespace data_builder;

using RoundTrip = sim_root;

TEST_F(RoundTrip, TheReadersSeeEveryEndAndNavaidAsWritten) {
    built b = build(apt_header(1000) + QTST_AIRPORT, nav_header(810) + QTST_NAV_810);
    write_runways(b.files.runways);
    write_navaids(b.files.navaids);

    vostrel::read_runway_data("QTST");
    auto& s = vostrel::state;
    ASSERT_EQ(s.runways.count, 4);
    EXPECT_EQ(s.airport_elevation, "0");
    struct {
        const char *designator, *label, *frequency;
        double heading, course;
        int length;
    } expected[] = {{"09", "ILS", "108.00", 90, 90, 10957},
                    {"27", "LOC", "117.95", 270, 270, 10957},
                    {"18", "VIS", "", 180, 180, 7256}, // no frequency carried over
                    {"36", "VIS", "", 360, 360, 7256}};
    for (int i = 0; i < 4; ++i) {
        const vostrel::runway_entry& e = s.runways.table[i + 1];
        SCOPED_TRACE(expected[i].designator);
        EXPECT_EQ(e.designator, expected[i].designator);
        EXPECT_EQ(e.label, expected[i].label);
        EXPECT_EQ(e.frequency, expected[i].frequency);
        EXPECT_EQ(e.heading, expected[i].heading);
        EXPECT_EQ(e.course, expected[i].course);
        EXPECT_EQ(e.length, expected[i].length);
    }

    vostrel::read_navaid_data("QTST");
    ASSERT_EQ(s.navaids.count, 2);
    EXPECT_EQ(s.navaids.table[1].label, "QN");
    EXPECT_EQ(s.navaids.table[1].type, "NDB");
    EXPECT_EQ(s.navaids.table[1].frequency, "415");
    EXPECT_EQ(s.navaids.table[2].label, "QTV");
    EXPECT_EQ(s.navaids.table[2].type, "VOR");
    EXPECT_EQ(s.navaids.table[2].frequency, "115.80");
}

// X-Plane 12's files: the published course of 09 (091, its true bearing 090)
// reaches the page as the file gives it, under the airport's ICAO code.
TEST_F(RoundTrip, APublishedCourseReachesThePageUnchanged) {
    built b = build(xplane_apt(1200), xplane_nav(1200));
    write_runways(b.files.runways);
    write_navaids(b.files.navaids);

    vostrel::read_runway_data("QTST");
    auto& s = vostrel::state;
    ASSERT_EQ(s.runways.count, 4);
    EXPECT_EQ(s.runways.table[1].designator, "09");
    EXPECT_EQ(s.runways.table[1].frequency, "108.00");
    EXPECT_EQ(s.runways.table[1].heading, 90);
    EXPECT_EQ(s.runways.table[1].course, 91);
    vostrel::read_navaid_data("QTST");
    EXPECT_EQ(s.navaids.count, 2);
}
