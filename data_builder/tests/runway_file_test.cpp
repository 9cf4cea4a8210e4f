#include "output/runway_file.h"

#include <gtest/gtest.h>

using namespace data_builder;

TEST(RunwayFile, WholeDegreesRunFromOneTo360) {
    struct {
        double degrees;
        int whole;
    } cases[] = {{0.4, 360},  {0.5, 1},   {359.6, 360}, {360.0, 360}, {-0.4, 360},
                 {-1.0, 359}, {89.5, 90}, {450.2, 90},  {180.49, 180}};
    for (const auto& c : cases)
        EXPECT_EQ(whole_degrees(c.degrees), c.whole) << c.degrees;
}
