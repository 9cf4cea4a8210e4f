// Numbers read from the front of a text: what counts as a number, what is
// text, and what happens beyond the range of the type.
#include "data/number_conversion.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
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

std::uint64_t bits_of(double d) {
    return std::bit_cast<std::uint64_t>(d);
}

// The nearest double, ties to even, down to the subnormals and the halfway
// cases between them.
TEST(DecimalNumber, IsTheNearestDouble) {
    const struct {
        std::string text;
        std::uint64_t bits;
    } cases[] = {
        {"16777217", 0x4170000010000000},
        {"1.6777217E7", 0x4170000010000000},
        {"167772170E-1", 0x4170000010000000},
        {"0.1", 0x3FB999999999999A},
        {"9007199254740993", 0x4340000000000000}, // halfway: to the even one below
        {"9007199254740995", 0x4340000000000002}, // halfway: to the even one above
        {"1E23", 0x44B52D02C7E14AF6},
        {"2.2250738585072011E-308", 0x000FFFFFFFFFFFFF},
        {"1E-310", 0x000012688B70E62B},
        {"8.5E-323", 0x0000000000000011},
        {"4E-324", 0x0000000000000001},
        {"2.4703282292062328E-324", 0x0000000000000001},
        {"2.4703282292062327E-324", 0},
        {"1.7976931348623158E308", 0x7FEFFFFFFFFFFFFF},
        {"1.7976931348623159E308", 0x7FEFFFFFFFFFFFFF}, // rounds past the largest: held there
        {"0.000" + std::string(900, '3'), 0x3F35D867C3ECE2A5},
        {"1" + std::string(799, '0') + "1E-799", 0x4024000000000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bits_of(to_decimal(c.text)), c.bits) << c.text.substr(0, 40);
}

// Against the standard library's reading, correctly rounded here: random
// digits with points and exponents over the whole range of doubles.
TEST(DecimalNumber, AgreesWithTheStandardReadingOnRandomSpellings) {
    std::mt19937_64 random(20);
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        // Mostly short, some long, a few around the most digits that count.
        const int digits = n % 500 == 0 ? 780 + static_cast<int>(random() % 50)
                                        : 1 + static_cast<int>(random() % (n % 10 == 0 ? 40 : 19));
        const int point = static_cast<int>(random() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        const int exponent = static_cast<int>(random() % 660) - 340;
        text += "E" + std::to_string(exponent);
        double expected = 0.0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
        if (error != std::errc{}) continue; // beyond the range: held, as tested above
        ASSERT_EQ(bits_of(to_decimal(text)), bits_of(expected)) << text;
    }
}

// The host may leave any rounding mode set: the reading is the same in each.
TEST(DecimalNumber, IsTheSameInEveryRoundingMode) {
    const std::string texts[] = {"0.1",           "92.7",
                                 "16777217",      "1.6777217E7",
                                 "123456.789E-3", "2.5E-1",
                                 "1E23",          "1E-310",
                                 "3E-324",        "1.7976931348623158E308",
                                 "-0.3",          "0." + std::string(30, '7')};
    for (const std::string& text : texts) {
        const std::uint64_t nearest = bits_of(to_decimal(text));
        for (int mode : {FE_TOWARDZERO, FE_UPWARD, FE_DOWNWARD}) {
            std::fesetround(mode);
            const std::uint64_t in_mode = bits_of(to_decimal(text));
            std::fesetround(FE_TONEAREST);
            EXPECT_EQ(in_mode, nearest) << text << " in rounding mode " << mode;
        }
    }
}

} // namespace
