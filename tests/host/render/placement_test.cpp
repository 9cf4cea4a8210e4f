// Needle angles from a nonlinearity table and moving-image offsets from an
// axis range.
#include "placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace render;

namespace {

constexpr double PI = std::numbers::pi;

double degrees(double radians) {
    return radians * 180.0 / PI;
}
double angle_to(PIXPOINT p, PIXPOINT pivot) {
    return std::atan2(static_cast<double>(p.y - pivot.y), static_cast<double>(p.x - pivot.x));
}

// The hydraulic dial's table: 0 at the left, through the top, 20480 at the right.
NONLINEARITY dial[] = {
    {{31, 150}, 0.0, 0},     {{53, 81}, 4096.0, 0},   {{117, 39}, 8192.0, 0},
    {{193, 41}, 12288.0, 0}, {{250, 88}, 16384.0, 0}, {{269, 150}, 20480.0, 0},
};
constexpr PIXPOINT DIAL_PIVOT{151, 151};

TEST(NeedleAngle, TablePointsAndValuesBetweenThem) {
    for (const NONLINEARITY& point : dial)
        EXPECT_NEAR(needle_angle(dial, 6, DIAL_PIVOT, point.value), angle_to(point.pt, DIAL_PIVOT),
                    1e-12)
            << point.value;
    const double a1 = angle_to(dial[1].pt, DIAL_PIVOT);
    const double a2 = angle_to(dial[2].pt, DIAL_PIVOT);
    EXPECT_NEAR(needle_angle(dial, 6, DIAL_PIVOT, 4096.0 + 1024.0), a1 + 0.25 * (a2 - a1), 1e-12);
}

TEST(NeedleAngle, OutsideTheTableTheNearerEndHolds) {
    const double first = angle_to(dial[0].pt, DIAL_PIVOT);
    const double last = angle_to(dial[5].pt, DIAL_PIVOT);
    EXPECT_NEAR(needle_angle(dial, 6, DIAL_PIVOT, -500.0), first, 1e-12);
    EXPECT_NEAR(needle_angle(dial, 6, DIAL_PIVOT, 1e9), last, 1e-12);
    EXPECT_NEAR(needle_angle(dial, 6, DIAL_PIVOT, std::numeric_limits<double>::quiet_NaN()), first,
                1e-12);
}

TEST(NeedleAngle, DescendingTableIsFollowedAsWell) {
    NONLINEARITY reversed[] = {{{10, 0}, 100.0, 0}, {{0, 10}, 0.0, 0}}; // right at 100, down at 0
    EXPECT_NEAR(degrees(needle_angle(reversed, 2, {0, 0}, 100.0)), 0.0, 1e-9);
    EXPECT_NEAR(degrees(needle_angle(reversed, 2, {0, 0}, 50.0)), 45.0, 1e-9);
    EXPECT_NEAR(degrees(needle_angle(reversed, 2, {0, 0}, 0.0)), 90.0, 1e-9);
}

TEST(NeedleAngle, InterpolatesTheShortWayAcrossTheLeft) {
    // From just above the left (-170 degrees) to just below it (+170): the
    // needle passes through 180, not through 0 on the right.
    const PIXPOINT pivot{0, 0};
    NONLINEARITY across[] = {
        {{-100, static_cast<int>(std::lround(-100 * std::tan(10 * PI / 180)))}, 0.0, 0},
        {{-100, static_cast<int>(std::lround(100 * std::tan(10 * PI / 180)))}, 10.0, 0},
    };
    const double middle = needle_angle(across, 2, pivot, 5.0);
    EXPECT_NEAR(std::fabs(std::remainder(degrees(middle), 360.0)), 180.0, 1e-9);
}

TEST(NeedleAngle, EmptyOrSinglePointTable) {
    EXPECT_EQ(needle_angle(nullptr, 6, DIAL_PIVOT, 10.0), 0.0);
    EXPECT_EQ(needle_angle(dial, 0, DIAL_PIVOT, 10.0), 0.0);
    EXPECT_DOUBLE_EQ(needle_angle(dial + 2, 1, DIAL_PIVOT, 0.0), angle_to(dial[2].pt, DIAL_PIVOT));
}

TEST(MovingOffset, ValueMapsLinearlyOntoTheFreeTravel) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value, min, max;
        int travel, expected;
    } cases[] = {
        {0, 0, 50, 171, 0},    {3, 0, 50, 171, 10},    {48, 0, 50, 171, 164},
        {50, 0, 50, 171, 171}, {-5, 0, 50, 171, 0},    {80, 0, 50, 171, 171},
        {25, 0, 50, 13, 7},    {0, 50, 0, 100, 100},   {50, 50, 0, 100, 0}, // reversed range
        {7, 0, 0, 100, 0},     {25, 0, 50, 0, 0},      {25, 0, 50, -10, 0}, // no range, no room
        {nan, 0, 50, 100, 0},  {inf, 0, 50, 100, 100}, {25, 0, inf, 100, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(moving_offset(c.value, c.min, c.max, c.travel), c.expected)
            << c.value << " in [" << c.min << ", " << c.max << "] over " << c.travel;
}

} // namespace
