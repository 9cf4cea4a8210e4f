#include "model/calendar.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace data_builder;

// DATA.txt names the day of a decimal year; every day of a leap year, a
// common year and a century that is not leap comes back as it went in.
TEST(Calendar, EveryDayComesBackFromItsDecimalYear) {
    for (int year : {2025, 2028, 2100, 2000}) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= days_in_month(year, month); ++day) {
                char text[48];
                std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
                ASSERT_EQ(date_text(decimal_year(year, month, day)), text);
                ASSERT_TRUE(parse_date_text(text).has_value()) << text;
            }
        }
    }
    EXPECT_EQ(days_in_month(2100, 2), 28);
    EXPECT_EQ(days_in_month(2000, 2), 29);
}

TEST(Calendar, TextThatIsNoDayOfTheCalendarIsRefused) {
    for (const char* bad : {"2027-02-29", "2100-02-29", "2025-13-01", "2025-04-31", "2025-1-01",
                            "2025-01-01x", "2025/01/01", ""})
        EXPECT_FALSE(parse_date_text(bad).has_value()) << bad;
    EXPECT_TRUE(parse_date_text("2028-02-29").has_value());
}
