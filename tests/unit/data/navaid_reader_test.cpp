// The navaid data file reader: every line of the airport, the identifier
// that lines without one inherit, the tokens that carry over, the limit of
// 20 and the failure cases.
#include "data/navaid_reader.h"
#include "sim_root.h"

#include <string>
#include <vector>

using namespace vostrel;

namespace {

struct navaid {
    std::string airport;
    std::string label;
    std::string type;
    std::string frequency;
    bool operator==(const navaid&) const = default;
};

void PrintTo(const navaid& n, std::ostream* os) {
    *os << "{" << n.airport << ", " << n.label << ", " << n.type << ", " << n.frequency << "}";
}

using navaids = std::vector<navaid>;

navaids loaded_navaids() {
    navaids out;
    for (int i = 1; i <= state.navaids.count; ++i) {
        const navaid_entry& e = state.navaids.table[i];
        out.push_back({e.airport, e.label, e.type, e.frequency});
    }
    return out;
}

class NavaidReader : public sim_root {};

TEST_F(NavaidReader, CollectsEveryLineOfTheAirportInFileOrder) {
    write_navaids("KXYZ AAA VOR 113.10\n"
                  "KABC ZZZ NDB 300\n"
                  "kxyz bbb ndb 320\n");
    state.navaids.top = 5;
    read_navaid_data("KXYZ");
    EXPECT_EQ(loaded_navaids(),
              (navaids{{"KXYZ", "AAA", "VOR", "113.10"}, {"KXYZ", "BBB", "NDB", "320"}}));
    EXPECT_EQ(state.navaids.top, 1);
}

TEST_F(NavaidReader, LinesWithoutIdentifierInheritItAndMissingTokensCarryOver) {
    write_navaids(" QQQ VOR 1\n" // before any identifier: no airport
                  "KXYZ AAA VOR 113.10\n"
                  "  CCC   NDB 250  \n"  // begins with a blank: KXYZ
                  "KXYZ DDD VOR\n"       // frequency of the last KXYZ line
                  "\n"                   // empty: a copy of the entry before
                  "KXYZ EEE VOR 1 2 3\n" // tokens past the third are ignored
                  "KXYZ\tFFF VOR 2\n"    // identifier KXYZ\tFFF
                  " GGG VOR 3\n"         // so this belongs to KXYZ\tFFF
                  "KABC ZZZ NDB 300\n"
                  " YYY NDB 301\n"
                  "\n"
                  "KXYZ HHH\r\n"
                  "KXYZ"); // no blank: inherits, no tokens of its own
    read_navaid_data("KXYZ");
    EXPECT_EQ(loaded_navaids(), (navaids{
                                    {"KXYZ", "AAA", "VOR", "113.10"},
                                    {"KXYZ", "CCC", "NDB", "250"},
                                    {"KXYZ", "DDD", "VOR", "250"},
                                    {"KXYZ", "DDD", "VOR", "250"},
                                    {"KXYZ", "EEE", "VOR", "1"},
                                    {"KXYZ", "HHH", "VOR", "1"},
                                    {"KXYZ", "HHH", "VOR", "1"},
                                }));
}

TEST_F(NavaidReader, LoneCarriageReturnsEndLinesAndAByteOrderMarkIsPassedOver) {
    write_navaids("\xEF\xBB\xBFKXYZ AAA VOR 113.10\r BBB NDB 415\rKSMP CCC VOR 110.00\r");
    read_navaid_data("KXYZ");
    EXPECT_EQ(loaded_navaids(),
              (navaids{{"KXYZ", "AAA", "VOR", "113.10"}, {"KXYZ", "BBB", "NDB", "415"}}));
}

TEST_F(NavaidReader, AnEmptyRootReadsNothing) {
    write_navaids("KXYZ AAA VOR 113.10\n");
    read_navaid_data("KXYZ");
    state.sim_root_path[0] = '\0';
    standin::clear_calls();
    read_navaid_data("KSMP");
    EXPECT_TRUE(standin::call_texts().empty());
    EXPECT_EQ(loaded_navaids(), (navaids{{"KXYZ", "AAA", "VOR", "113.10"}}));
}

TEST_F(NavaidReader, TabsBytesAbove127AndZeroBytesStayInTheTokens) {
    const char bytes[] = "KXYZ A\tB \xE9x\xFF 1\0"
                         "2 KXYZ\n";
    write_navaids(std::string(bytes, sizeof bytes - 1));
    read_navaid_data("KXYZ");
    EXPECT_EQ(loaded_navaids(), (navaids{{"KXYZ", "A\tB", "\xE9X\xFF",
                                          std::string("1\0"
                                                      "2",
                                                      3)}}));
}

TEST_F(NavaidReader, StoresTheFirstTwentyAndReadsOn) {
    std::string file;
    for (int i = 1; i <= 25; ++i)
        file += "KXYZ N" + std::to_string(i) + " VOR 1\n";
    write_navaids(file);
    read_navaid_data("KXYZ");
    ASSERT_EQ(state.navaids.count, 20);
    EXPECT_EQ(state.navaids.table[1].label, "N1");
    EXPECT_EQ(state.navaids.table[20].label, "N20");
}

TEST_F(NavaidReader, LineLongerThan1498CharactersIsReadInPieces) {
    // The second piece begins with a blank and so belongs to KXYZ. The CR LF
    // that ends the third falls on the piece boundary and reads as one LF, so
    // no empty piece follows that would copy the entry.
    const std::string first = "KXYZ AAA VOR 113.10" + std::string(PIECE - 19, ' ');
    const std::string second = " BBB NDB " + std::string(PIECE - 9, 'X');
    const std::string third = "KXYZ CCC VOR 117.0" + std::string(PIECE - 19, ' ');
    write_navaids(first + second + third + "\r\nKABC DDD\n EEE\n");
    read_navaid_data("KXYZ");
    EXPECT_EQ(loaded_navaids(), (navaids{{"KXYZ", "AAA", "VOR", "113.10"},
                                         {"KXYZ", "BBB", "NDB", std::string(PIECE - 9, 'X')},
                                         {"KXYZ", "CCC", "VOR", "117.0"}}));
}

TEST_F(NavaidReader, AirportNotInTheFileEmptiesTheListAndMissingFileKeepsIt) {
    write_navaids("KXYZ AAA VOR 113.10\nKXYZ BBB NDB 320\n");
    read_navaid_data("KXYZ");
    state.navaids.top = 2;

    std::filesystem::rename(root / "vostrel" / "pnavdata.txt", root / "vostrel" / "elsewhere.txt");
    read_navaid_data("KABC");
    EXPECT_EQ(state.navaids.count, 2);
    EXPECT_EQ(state.navaids.top, 2);
    EXPECT_EQ(state.navaids.table[2].label, "BBB");

    std::filesystem::rename(root / "vostrel" / "elsewhere.txt", root / "vostrel" / "pnavdata.txt");
    read_navaid_data("KABC");
    EXPECT_EQ(state.navaids.count, 0);
    EXPECT_EQ(state.navaids.top, 2);
    EXPECT_EQ(state.navaids.table[2].label, "BBB");

    // A root too long for the path is a missing file.
    read_navaid_data("KXYZ");
    std::memset(state.sim_root_path, 'F', 239);
    state.sim_root_path[239] = '\0';
    read_navaid_data("KABC");
    EXPECT_EQ(state.navaids.count, 2);
}

// The list is the file's whole list or the one before it, never a part.
TEST_F(NavaidReader, ReadErrorKeepsTheListAsItWas) {
    write_navaids("KSMP SSS VOR 110.00\n");
    read_navaid_data("KSMP");
    state.navaids.top = 1;
    write_navaids("KXYZ AAA VOR 113.10\nKXYZ BBB NDB 320\nKXYZ CCC NDB 330\n");
    standin::script_result("open_data_file read", 30);
    standin::script_result("open_data_file read", -1);
    read_navaid_data("KXYZ");
    EXPECT_EQ(loaded_navaids(), (navaids{{"KSMP", "SSS", "VOR", "110.00"}}));
}

TEST_F(NavaidReader, SameAirportManyTimesInARow) {
    write_navaids("KXYZ AAA VOR 113.10\nKABC ZZZ NDB 300\n BBB NDB 320\nKXYZ CCC NDB 330\n");
    for (int i = 0; i < 50; ++i) {
        state.navaids.top = 3;
        read_navaid_data("KXYZ");
        ASSERT_EQ(loaded_navaids(),
                  (navaids{{"KXYZ", "AAA", "VOR", "113.10"}, {"KXYZ", "CCC", "NDB", "330"}}));
        ASSERT_EQ(state.navaids.top, 1);
        ASSERT_EQ(standin::open_data_files(), 0);
    }
}

} // namespace
