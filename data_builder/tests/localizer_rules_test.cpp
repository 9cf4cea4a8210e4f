// The hand-written apt.dat and nav.dat pairs of localizer_fixtures/, one for
// each rule that decides where a localizer goes: what the runway file and
// the summary say of each.
#include "builder.h"

#include <gtest/gtest.h>

#include <string>

using namespace data_builder;

namespace {

struct built_pair {
    world_files files;
    build_summary summary;
};

built_pair build_pair(const std::string& name) {
    build_request o;
    o.apt_path = std::string(LOCALIZER_FIXTURES) + "/" + name + ".apt.dat";
    o.nav_path = std::string(LOCALIZER_FIXTURES) + "/" + name + ".nav.dat";
    o.year = 2025.0;
    built_pair b;
    b.files = build_world(o, b.summary);
    return b;
}

} // namespace

TEST(LocalizerRules, EachPairGivesTheEndsItsGeometrySupports) {
    struct {
        const char* pair;
        const char* runways;               // the runway file
        counted_list build_summary::*list; // the summary's list for the rule
        const char* first;                 // its first item
    } cases[] = {
        // The re-lettered south runway's ILS, not the north one's of the same side.
        {"parallel_relettered",
         "QSIT - 0 09L_VIS_090_10957_ 27R_VIS_270_10957_ 09R_VIS_090_10957_ "
         "27L_ILS_270_10957_109.35_270\r\n",
         &build_summary::localizers_by_position, "QSIT 27L took IBR of 26R (0.0 degrees off)"},
        {"moved_airport", "QSIT - 0 09_VIS_090_10957_ 27_VIS_270_10957_\r\n",
         &build_summary::localizers_without_runway,
         "QSIT 09 IQS 109.90: antenna 33.2 km off the centre line of 09"},
        {"closed_before_placeholder", "QTST - 0 09_ILS_090_10957_109.90_090 27_VIS_270_10957_\r\n",
         nullptr, ""},
        {"course_opposite_bearing", "QSIT - 0 09_ILS_090_10957_109.90_090 27_VIS_270_10957_\r\n",
         &build_summary::localizers_contradicting,
         "QSIT 09 IQS 109.90: course 270 against bearing 90.0; on 09 with the bearing's course"},
        {"designator_opposite_bearing", "QSIT - 0 09_VIS_090_10957_ 27_VIS_270_10957_\r\n",
         &build_summary::localizers_contradicting,
         "QSIT 26 IQW 110.30: bearing 90.0 against designator 26; left out"},
        {"back_course", "QSIT - 0 09_ILS_090_10957_109.90_090 27_VIS_270_10957_\r\n",
         &build_summary::localizers_back_course,
         "QSIT 27 IQS 109.90: a back course: antenna before the threshold of 27"},
        {"course_360", "QNTH - 300 18_ILS_175_10938_110.30_180 36_ILS_355_10938_109.90_360\r\n",
         &build_summary::published_courses_of_360, "QNTH 36 IQN 109.90"},
        {"ends_wrong_order", "QSIT - 0 09_ILS_090_10957_109.90_090 27_VIS_270_10957_\r\n",
         &build_summary::ends_in_wrong_order, "QSIT 27/09 put as 09/27"},
        {"two_runways_one_name",
         "QSIT - 0 09_VIS_090_10957_ 27_VIS_270_10957_ 09_ILS_090_10957_109.90_090 "
         "27_VIS_270_10957_\r\n",
         &build_summary::designators_repeated, "QSIT 09/27"},
        {"offset_localizer", "QSIT - 0 09_LOC_090_10957_110.30_093 27_VIS_270_10957_\r\n", nullptr,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pair);
        const built_pair b = build_pair(c.pair);
        EXPECT_EQ(b.files.runways, c.runways);
        if (c.list == nullptr) continue;
        const counted_list& list = b.summary.*c.list;
        EXPECT_EQ(list.count, 1);
        ASSERT_FALSE(list.first.empty());
        EXPECT_EQ(list.first[0], c.first);
    }
}

TEST(LocalizerRules, AClosedAirportNeverTakesAnOpenOnesIdentifier) {
    const built_pair b = build_pair("closed_before_placeholder");
    EXPECT_EQ(b.summary.airports_skipped.at("closed, its identifier an open airport's"), 1);
    EXPECT_EQ(b.summary.airports_skipped.count("duplicate identifier"), 0u);
}

TEST(LocalizerRules, ARunwayWhoseEndsFitNeitherOrderIsLeftOut) {
    const built_pair b = build_pair("ends_wrong_order");
    EXPECT_EQ(b.summary.runways_disagreeing.count, 1);
    EXPECT_EQ(b.summary.runways_disagreeing.first.at(0), "QSIT 18/18");
}

TEST(LocalizerRules, RowsLaidOutAsAnotherVersionStopTheRun) {
    struct {
        const char* pair;
        const char* message; // after the nav file's path
    } cases[] = {
        {"header_1200_rows_810",
         ": the rows are not laid out as version 1200 says (line 4: \"09\" stands where the "
         "region belongs)"},
        {"header_810_rows_1200",
         ": the rows are not laid out as version 810 says (line 4: \"LF\" stands where the "
         "runway belongs)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pair);
        try {
            build_pair(c.pair);
            ADD_FAILURE() << "no error";
        } catch (const build_error& e) {
            const std::string nav = std::string(LOCALIZER_FIXTURES) + "/" + c.pair + ".nav.dat";
            EXPECT_EQ(e.what(), nav + c.message);
        }
    }
}
