// The texts of the lines: the row formats for the documented examples and
// for values at the ends of their ranges, and how a pass cuts what is drawn.
#include "display/row_texts.h"

#include "display_fixture.h"

#include <cmath>
#include <limits>

namespace display_test {
namespace {

std::string shown(const line_text& t) {
    return t.data();
}

TEST(RowTexts, RunwayRows) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr std::int32_t int_min = std::numeric_limits<std::int32_t>::min();
    const struct {
        runway_entry entry;
        const char* row;
    } rows[] = {
        {{"09", 7000, "X1", "110.30", 94.0, 92.0}, "09   X1 110.30 092   7000"},
        {{"27", 7000, "", "110.30", 94.0, 94.0}, "27      110.30 094   7000"},
        {{"09", 7000, "X1", "110.30", 0, 92.9}, "09   X1 110.30 092   7000"},
        {{"9", 800, "ILS", "109.5", 0, 5.0}, "9   ILS 109.5  005    800"},
        {{"09LX", 7000, "LABEL", "110.300X", 0, 359.99}, "09L LAB 110.30 359   7000"},
        {{"", 0, "", "", 0, -0.9}, "               000      0"},
        {{"09", 7000, "X1", "110.30", 0, -12.5}, "09   X1 110.30 -12   7000"},
        {{"09", 1234567, "X1", "110.30", 0, 1234.0}, "09   X1 110.30 1234 1234567"},
        // Courses no integer conversion can take, and the longest numbers:
        // the row keeps its beginning within its 34 characters.
        {{"09", 7000, "X1", "110.30", 0, nan}, "09   X1 110.30 000   7000"},
        {{"09", 7000, "X1", "110.30", 0, inf}, "09   X1 110.30 000   7000"},
        {{"09", 7000, "X1", "110.30", 0, 1e300}, "09   X1 110.30 000   7000"},
        {{"09", int_min, "X1", "110.30", 0, -inf}, "09   X1 110.30 000 -2147483648"},
        {{"09", int_min, "X1", "110.30", 0, -2147483648.9}, "09   X1 110.30 -2147483648 -214748"},
        {{"09", int_min, "X1", "110.30", 0, -2147483649.0}, "09   X1 110.30 000 -2147483648"},
        {{"09", 7000, "X1", "110.30", 0, 2147483647.9}, "09   X1 110.30 2147483647   7000"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        const line_text row = runway_row(r.entry);
        EXPECT_EQ(shown(row), r.row);
        EXPECT_EQ(row.back(), '\0');
    }
}

TEST(RowTexts, NavaidRowsHeadersAndInputLine) {
    EXPECT_EQ(shown(navaid_row({"KXYZ", "ABCDEFGHIJKL", "113.70", "VOR"})),
              "KXY ABCDEFGHIJ VOR 113.70 ");
    EXPECT_EQ(shown(navaid_row({"KXYZ", "AAA", "320", "NDB"})), "KXY AAA        NDB 320 ");
    EXPECT_EQ(shown(navaid_row({"KXYZ", "AAA", "113.700", "VORTAC"})),
              "KXY AAA        VOR 113.70 ");
    EXPECT_EQ(shown(navaid_row({"", "", "", ""})), std::string(20, ' '));
    EXPECT_EQ(shown(airport_header("KXYZ", "13")), "APT: KXYZ - Elev:13");
    EXPECT_EQ(shown(airport_header("KA", "-5")), "APT: KA   - Elev:-5");
    EXPECT_EQ(shown(airport_header("ABCDEFGH", "1234567")), "APT: ABCDEF - Elev:123456");
    EXPECT_EQ(shown(input_line("")), "> ");
    EXPECT_EQ(shown(input_line(std::string(40, 'K'))), "> " + std::string(32, 'K'));
}

TEST_F(Display, TextsAreCutToWhatTheirConversionCanShow) {
    state.runways.table[1] = {
        "09", std::numeric_limits<std::int32_t>::min(), "X1", "110.30", 0, -2147483648.0};
    state.runways.count = 1;
    state.loaded_ident = "ABCDEFGH";
    state.airport_elevation = "1234567";
    state.typed_ident = std::string(40, 'K');
    pass();
    // 26 characters of the header and the list lines, 34 of the input line.
    EXPECT_EQ(texts(),
              (std::vector<std::string>{"APT: ABCDEF - Elev:123456", "09   X1 110.30 -2147483648",
                                        "", "", "", "> " + std::string(32, 'K')}));
    const auto calls = calls_since();
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        "MultiByteToWideChar(0, 0, \"09   X1 110.30 -2147483648\", -1, ADDR, 27)"),
              calls.end());
}

} // namespace
} // namespace display_test
