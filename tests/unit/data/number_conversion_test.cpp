// Numbers read from the front of a text: what counts as a number, what is
// text, and what happens beyond the range of the type.
#include "data/number_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace vostrel;

namespace {

constexpr std::int32_t INT_MAX32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t INT_MIN32 = std::numeric_limits<std::int32_t>::min();
constexpr double DOUBLE_MAX = std::numeric_limits<double>::max();

struct whole_case {
    std::string text;
    std::int32_t value;
};

TEST(WholeNumber, TakesTheLongestRunOfDigitsAfterWhiteSpaceAndSign) {
    const whole_case cases[] = {
        {"", 0},
        {"7000", 7000},
        {"  7000", 7000},
        {"\t\v\f\r\n-12", -12},
        {"+5", 5},
        {"0012ABC", 12},
        {"ABC", 0},
        {"1E3", 1},
        {"7000.9", 7000},
        {"- 5", 0},
        {"--5", 0},
        {"+-5", 0},
        {"0X1A", 0},
        {"INF", 0},
        {"\xA0"
         "5",
         0},
        {std::string("5\0"
                     "5",
                     3),
         5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(to_whole(c.text), c.value) << '"' << c.text << '"';
}

TEST(WholeNumber, SaturatesAtTheBoundsOfThirtyTwoBits) {
    const whole_case cases[] = {
        {"2147483647", INT_MAX32},
        {"2147483648", INT_MAX32},
        {"-2147483648", INT_MIN32},
        {"-2147483649", INT_MIN32},
        {"99999999999999999999999999", INT_MAX32},
        {"-" + std::string(1400, '9'), INT_MIN32},
        {"00000000000000000000000042", 42},
    };
    for (const auto& c : cases)
        EXPECT_EQ(to_whole(c.text), c.value) << c.text;
}

struct decimal_case {
    std::string text;
    double value;
};

TEST(DecimalNumber, TakesDigitsPointAndExponentOnly) {
    const decimal_case cases[] = {
        {"094", 94.0},
        {" \t92.5", 92.5},
        {"-1.5E2", -150.0},
        {"+.5", 0.5},
        {"5.", 5.0},
        {".", 0.0},
        {"-", 0.0},
        {"", 0.0},
        {"5E", 5.0},
        {"5E+", 5.0},
        {"5E-X", 5.0},
        {"1E3X", 1000.0},
        {"1e3", 1000.0},
        {"2.5E-1", 0.25},
        {"12.34.56", 12.34},
        {"92_", 92.0},
        {"0X1A", 0.0},
        {"0X1P3", 0.0},
        {"E5", 0.0},
        {".E5", 0.0},
        {"NAN", 0.0},
        {"-NAN", 0.0},
        {"NAN(1)", 0.0},
        {"INF", 0.0},
        {"-INFINITY", 0.0},
        {"ABC", 0.0},
        {"\xB0"
         "45",
         0.0},
        {std::string("4\0"
                     "5",
                     3),
         4.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(to_decimal(c.text), c.value) << '"' << c.text << '"';
}

TEST(DecimalNumber, StaysFiniteBeyondTheDoubleRange) {
    const decimal_case cases[] = {
        {"1E400", DOUBLE_MAX},
        {"-1E400", -DOUBLE_MAX},
        {"10000E305", DOUBLE_MAX},
        {"1E99999999999999999999", DOUBLE_MAX},
        {std::string(1400, '9'), DOUBLE_MAX},
        {"0.00001E-320", 0.0},
        {"-1E-400", -0.0},
        {"1000E-999999999999", 0.0},
        {"0." + std::string(400, '0') + "1", 0.0},
        {"0." + std::string(400, '0') + "1E800", DOUBLE_MAX},
        {"1" + std::string(400, '0') + "E-800", 0.0},
        {"1000E305", 1E308},
        {"1.7976931348623157E308", DOUBLE_MAX},
    };
    for (const auto& c : cases) {
        const double v = to_decimal(c.text);
        EXPECT_TRUE(std::isfinite(v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text.substr(0, 40);
    }
}

} // namespace
