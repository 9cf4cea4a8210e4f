#include "model/runway_designator.h"

#include <gtest/gtest.h>

using namespace data_builder;

TEST(RunwayDesignator, ReadsANumberAndOneLetter) {
    struct {
        const char* text;
        int number; // 0: no designator
        char suffix;
    } cases[] = {{"09", 9, 0},     {"9", 9, 0},         {"09L", 9, 'L'}, {"36T", 36, 'T'},
                 {"27c", 27, 'C'}, {"16S", 16, 'S'},    {"00", 0, 0},    {"37", 0, 0},
                 {"015", 0, 0},    {"LF", 0, 0},        {"09LR", 0, 0},  {"", 0, 0},
                 {"xxx", 0, 0},    {"ILS-cat-I", 0, 0}, {"L", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = parse_designator(c.text);
        EXPECT_EQ(d.has_value(), c.number != 0);
        if (d) {
            EXPECT_EQ(d->number, c.number);
            EXPECT_EQ(d->suffix, c.suffix);
        }
    }
}

TEST(RunwayDesignator, LeadingZerosDoNotCount) {
    EXPECT_TRUE(same_designator("04L", "4L"));
    EXPECT_TRUE(same_designator("0", "0"));
    EXPECT_FALSE(same_designator("04L", "04R"));
    EXPECT_FALSE(same_designator("4", "14"));
}

TEST(RunwayDesignator, EndsAreCheckedAgainstTheirHeadings) {
    struct {
        const char *first, *second;
        double heading, declination; // true heading of the first end
        end_order order;
    } cases[] = {
        {"09", "27", 90, 0, end_order::as_given},
        {"27", "09", 90, 0, end_order::reversed},
        {"09", "09", 90, 0, end_order::disagrees},
        {"09", "01", 90, 0, end_order::disagrees},
        {"20", "02", 90, 0, end_order::reversed}, // 70 degrees off each way round
        {"36", "18", 80, 0, end_order::as_given}, // 80 degrees off: renumbered fields do that
        {"01", "19", 170, -0, end_order::reversed},
        {"N", "S", 90, 0, end_order::as_given}, // no number to check
        {"09T", "27T", 90, 30, end_order::as_given},
        {"09", "27", 90, 120, end_order::reversed}, // true 090 is magnetic 330 there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "/" + c.second);
        runway r;
        r.ends[0].designator = c.first;
        r.ends[1].designator = c.second;
        r.ends[0].true_heading = c.heading;
        r.ends[1].true_heading = c.heading + 180;
        EXPECT_EQ(order_of_ends(r, c.declination), c.order);
    }
}
