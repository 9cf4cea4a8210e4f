#include "xplane/row_layout.h"

#include <gtest/gtest.h>

using namespace data_builder;

TEST(RowLayout, LocalizerRowsAreCheckedAgainstTheirVersion) {
    const char* row_810 = "4 0.0 120.0 0 10990 18 90.000 IQS QSIT 09L ILS-cat-I";
    const char* row_1100 = "4 0.0 120.0 0 10990 18 90.000 IQS QSIT LF 09L ILS-cat-I";
    struct {
        const char* row;
        int version;
        row_fit fit;
        const char* why;
    } cases[] = {
        {row_810, 810, row_fit::fits, ""},
        {row_1100, 1100, row_fit::fits, ""},
        {row_1100, 1200, row_fit::fits, ""},
        {row_810, 1200, row_fit::other_layout, "\"09L\" stands where the region belongs"},
        {row_1100, 810, row_fit::other_layout, "\"LF\" stands where the runway belongs"},
        // "ILS-cat-I" gives no side letter and no runway: the row is bad, not the file.
        {"4 0.0 120.0 0 10990 18 90.000 IQS QSIT ILS-cat-I", 810, row_fit::no_designator, ""},
        {"4 0.0 120.0 0 10990 18 90.000 IQS QSIT ZZ ALL LOC", 1150, row_fit::no_designator, ""},
        {"4 0.0 120.0 0 10990 18 90.000 IQS QSIT -- 09 LOC", 1150, row_fit::no_region, ""},
        {"4 0.0 120.0 0 10990 18 90.000 IQS QSIT K1 36T LOC", 1100, row_fit::fits, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " under " + std::to_string(c.version));
        const row_layout l = check_localizer_row(columns(c.row), c.version);
        EXPECT_EQ(l.fit, c.fit);
        EXPECT_EQ(l.why, c.why);
    }
    EXPECT_EQ(localizer_runway_column(810), 9);
    EXPECT_EQ(localizer_runway_column(1150), 10);
}
