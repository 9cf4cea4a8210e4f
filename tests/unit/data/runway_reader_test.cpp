// The runway data file reader: the airport line, its fields and runway
// sub-fields with their carry-over, the limits and the failure cases.
#include "data/runway_reader.h"
#include "sim_root.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace vostrel;

namespace {

struct runway {
    std::string designator;
    std::string label;
    double heading;
    std::int32_t length;
    std::string frequency;
    double course;
};

std::vector<runway> loaded_runways() {
    std::vector<runway> out;
    for (int i = 1; i <= state.runways.count; ++i) {
        const runway_entry& e = state.runways.table[i];
        out.push_back({e.designator, e.label, e.heading, e.length, e.frequency, e.course});
    }
    return out;
}

void PrintTo(const runway& r, std::ostream* os) {
    *os << "{" << r.designator << ", " << r.label << ", " << r.heading << ", " << r.length << ", "
        << r.frequency << ", " << r.course << "}";
}
bool operator==(const runway& a, const runway& b) {
    return a.designator == b.designator && a.label == b.label && a.heading == b.heading &&
           a.length == b.length && a.frequency == b.frequency && a.course == b.course;
}

class RunwayReader : public sim_root {
protected:
    // What a reader that finds nothing must leave alone, from a previous load.
    void load_previous_airport() {
        write_runways("KPRV 0 99 01_P1_010_1000_108.10_011 19\n");
        read_runway_data("KPRV");
        ASSERT_EQ(state.runways.count, 2);
        state.runways.top = 2;
    }
    void expect_previous_airport_kept() {
        EXPECT_EQ(state.loaded_ident, "KPRV");
        EXPECT_EQ(state.airport_elevation, "99");
        EXPECT_EQ(state.runways.top, 2);
        EXPECT_EQ(loaded_runways(), (std::vector<runway>{{"01", "P1", 10, 1000, "108.10", 11},
                                                         {"19", "", 10, 1000, "108.10", 10}}));
    }
};

TEST_F(RunwayReader, ReadsHeaderAndRunwaysWithTheTakenOverSubFields) {
    write_runways("KAAA 0 5 09_A_090_100_109.90_090\n"
                  "kxyz 0 13 09_X1_094_7000_110.30_092 27\n");
    state.runways.top = 3;
    read_runway_data("KXYZ");
    EXPECT_EQ(state.loaded_ident, "KXYZ");
    EXPECT_EQ(state.airport_elevation, "13");
    EXPECT_EQ(state.runways.top, 1);
    EXPECT_EQ(loaded_runways(), (std::vector<runway>{{"09", "X1", 94, 7000, "110.30", 92},
                                                     {"27", "", 94, 7000, "110.30", 94}}));
}

TEST_F(RunwayReader, SubFieldsSplitAtUnderscoresAndCarryOverOneThreeFourAndFive) {
    write_runways(
        "KXYZ 0 13 09_X1_094_7000_110.30_092 27_X2_ 18__L ___ _36_Y_180 04_A_040_3_4_5_6_7\n");
    read_runway_data("KXYZ");
    EXPECT_EQ(loaded_runways(),
              (std::vector<runway>{
                  {"09", "X1", 94, 7000, "110.30", 92},
                  // Ends in an underscore: sub-field 3 becomes empty text.
                  {"27", "X2", 0, 7000, "110.30", 0},
                  // A run of underscores is one separator; the empty sub-field 3 carries over.
                  {"18", "L", 0, 7000, "110.30", 0},
                  // Only underscores: the designator becomes empty, the rest carries over.
                  {"", "", 0, 7000, "110.30", 0},
                  // Leading underscores are skipped.
                  {"36", "Y", 180, 7000, "110.30", 180},
                  // Sub-fields past the sixth are dropped.
                  {"04", "A", 40, 3, "4", 5},
              }));
}

TEST_F(RunwayReader, CourseOfZeroOrNoNumberFallsBackToTheHeading) {
    const char* const courses[] = {"0",   "000", "-0",   "0.0E5", "ABC",
                                   "NAN", "INF", "0X1A", "E5",    ""};
    for (const char* course : courses) {
        write_runways(std::string("KXYZ 0 13 09_X1_094_7000_110.30_") + course + "\n");
        read_runway_data("KXYZ");
        ASSERT_EQ(state.runways.count, 1) << course;
        EXPECT_EQ(state.runways.table[1].course, 94.0) << course;
    }
}

TEST_F(RunwayReader, DegreesBeyondThirtyTwoBitsAreHeldAtTheBound) {
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    write_runways(
        "KXYZ 0 13 01_A_1E10_1_1_-1E400 02_A_-3E9_1_1_0 03_A_1E400_99999999999_1_-2147483648.5\n");
    read_runway_data("KXYZ");
    ASSERT_EQ(state.runways.count, 3);
    EXPECT_EQ(state.runways.table[1].heading, high);
    EXPECT_EQ(state.runways.table[1].course, low);
    EXPECT_EQ(state.runways.table[2].course, low);
    EXPECT_EQ(state.runways.table[3].heading, high);
    EXPECT_EQ(state.runways.table[3].length, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(state.runways.table[3].course, low);
}

TEST_F(RunwayReader, FieldsAreSeparatedByRunsOfBlanksOnly) {
    write_runways("KXYZ   0  1\xE9  09\tL_\xC4x_\t094 ab  27  \r\n");
    read_runway_data("KXYZ");
    EXPECT_EQ(state.airport_elevation, "1\xE9");
    EXPECT_EQ(loaded_runways(), (std::vector<runway>{{"09\tL", "\xC4X", 94, 0, "", 94},
                                                     {"AB", "", 94, 0, "", 94},
                                                     {"27", "", 94, 0, "", 94}}));
}

TEST_F(RunwayReader, ZeroByteIsAnOrdinaryCharacter) {
    const char bytes[] = "KXYZ 0 1\0"
                         "3 09_X\0_094\nKXYZ 0 2 18\n";
    write_runways(std::string(bytes, sizeof bytes - 1));
    read_runway_data("KXYZ");
    EXPECT_EQ(state.airport_elevation, std::string("1\0"
                                                   "3",
                                                   3));
    EXPECT_EQ(loaded_runways(),
              (std::vector<runway>{{"09", std::string("X\0", 2), 94, 0, "", 94}}));
}

TEST_F(RunwayReader, OnlyTheFirstLineWhoseIdentifierBeginsInTheFirstColumnMatches) {
    write_runways(" KXYZ 0 1 01\n"
                  "KXY 0 2 02\n"
                  "KXYZZ 0 3 03\n"
                  "KXYZ\t0 4 04\n"
                  "KXYZ 0 5 05\n"
                  "KXYZ 0 6 06\n");
    read_runway_data("KXYZ");
    EXPECT_EQ(state.airport_elevation, "5");
    ASSERT_EQ(state.runways.count, 1);
    EXPECT_EQ(state.runways.table[1].designator, "05");
}

TEST_F(RunwayReader, IdentifierAloneNeedsItsLineBreak) {
    write_runways("KAAA\nKXYZ");
    state.runways.count = 5;
    state.runways.top = 4;
    read_runway_data("KXYZ");
    EXPECT_EQ(state.loaded_ident, "");
    EXPECT_EQ(state.runways.count, 5);
    EXPECT_EQ(state.runways.top, 4);

    read_runway_data("KAAA");
    EXPECT_EQ(state.loaded_ident, "KAAA");
    EXPECT_EQ(state.airport_elevation, "");
    EXPECT_EQ(state.runways.count, 0);
    EXPECT_EQ(state.runways.top, 1);
}

TEST_F(RunwayReader, TwentyRunwayFieldsALineAndSlotsAboveTheCountKeepTheirEntries) {
    std::string line = "KXYZ 0 13";
    for (int i = 1; i <= 25; ++i)
        line += " R" + std::to_string(i) + "_L_" + std::to_string(i);
    write_runways(line + "\nKONE 0 1 X_Y_5\n");
    read_runway_data("KXYZ");
    ASSERT_EQ(state.runways.count, 20);
    EXPECT_EQ(state.runways.table[1].designator, "R1");
    EXPECT_EQ(state.runways.table[20].designator, "R20");
    EXPECT_EQ(state.runways.table[21].designator, "");

    read_runway_data("KONE");
    EXPECT_EQ(state.runways.count, 1);
    EXPECT_EQ(state.runways.table[1].designator, "X");
    EXPECT_EQ(state.runways.table[2].designator, "R2");
    EXPECT_EQ(state.runways.table[20].heading, 20.0);
}

TEST_F(RunwayReader, LineLongerThan1498CharactersIsReadInPieces) {
    // The first piece ends inside a runway field; the second begins with an
    // identifier of its own and so is a line of another airport.
    std::string first = "KXYZ 0 13 09_X1_094 ";
    first += std::string(PIECE - first.size() - 3, 'A') + "_B_";
    write_runways(first + "KCUT 0 8 27\n");
    read_runway_data("KXYZ");
    ASSERT_EQ(state.runways.count, 2);
    EXPECT_EQ(state.runways.table[2].designator, std::string(PIECE - 23, 'A'));
    EXPECT_EQ(state.runways.table[2].label, "B");
    EXPECT_EQ(state.runways.table[2].heading, 0.0);

    read_runway_data("KCUT");
    EXPECT_EQ(state.airport_elevation, "8");
    ASSERT_EQ(state.runways.count, 1);
    EXPECT_EQ(state.runways.table[1].designator, "27");
}

TEST_F(RunwayReader, CtrlZEndsTheFile) {
    load_previous_airport();
    write_runways("KAAA 0 1 09\r\n\x1AKXYZ 0 13 27\r\n");
    read_runway_data("KXYZ");
    expect_previous_airport_kept();
    read_runway_data("KAAA");
    EXPECT_EQ(state.airport_elevation, "1");
}

TEST_F(RunwayReader, AirportMissingOrFileUnreadableLeavesThePreviousAirport) {
    load_previous_airport();
    write_runways("KAAA 0 1 09\nKXY 0 1 09\n");
    read_runway_data("KXYZ");
    expect_previous_airport_kept();

    std::filesystem::remove(root / "vostrel" / "prwydata.txt");
    read_runway_data("KPRV");
    expect_previous_airport_kept();

    // A folder in the file's place opens and fails at the first read.
    std::filesystem::create_directory(root / "vostrel" / "prwydata.txt");
    read_runway_data("KPRV");
    expect_previous_airport_kept();
}

TEST_F(RunwayReader, ReadErrorBeforeTheAirportEndsTheSearch) {
    load_previous_airport();
    write_runways("KAAA 0 1 09\nKPRV 0 1 09\n");
    standin::script_result("open_data_file read", 14);
    standin::script_result("open_data_file read", -1);
    read_runway_data("KPRV");
    expect_previous_airport_kept();
}

TEST_F(RunwayReader, PathIsTheRootFollowedByTheFileNameOrNothingWhenTooLong) {
    write_runways("KXYZ 0 13 09\n");
    const std::string root_path = state.sim_root_path;
    standin::clear_calls();
    read_runway_data("KXYZ");
    EXPECT_EQ(standin::call_texts(), std::vector<std::string>{"open_data_file(\"" + root_path +
                                                              "\\vostrel\\prwydata.txt\")"});

    load_previous_airport();
    std::memset(state.sim_root_path, 'F', 239);
    state.sim_root_path[239] = '\0';
    standin::clear_calls();
    read_runway_data("KPRV");
    EXPECT_TRUE(standin::call_texts().empty());
    expect_previous_airport_kept();
}

// Files as editors save them: lines ended by lone CRs (the "Macintosh"
// setting), and a UTF-8 byte-order mark before the first airport.
TEST_F(RunwayReader, LoneCarriageReturnsEndLinesAndAByteOrderMarkIsPassedOver) {
    write_runways("KAAA 0 1 18_A1_180\rKXYZ 0 13\rKSMP 0 5 04L_S1_040\r");
    read_runway_data("KXYZ");
    EXPECT_EQ(state.loaded_ident, "KXYZ");
    EXPECT_EQ(state.airport_elevation, "13");
    EXPECT_EQ(loaded_runways(), std::vector<runway>{});

    write_runways("\xEF\xBB\xBFKAAA 0 1 18_A1_180\r\nKXYZ 0 13 09\r\n");
    read_runway_data("KAAA");
    EXPECT_EQ(state.loaded_ident, "KAAA");
    EXPECT_EQ(loaded_runways(), (std::vector<runway>{{"18", "A1", 180, 0, "", 180}}));
}

// A root the module could not take (too long for its buffer, or no directory
// at all) leaves it empty: nothing is read, never the data folder at the root
// of the current drive.
TEST_F(RunwayReader, AnEmptyRootReadsNothing) {
    load_previous_airport();
    state.sim_root_path[0] = '\0';
    standin::clear_calls();
    read_runway_data("KPRV");
    EXPECT_TRUE(standin::call_texts().empty());
    expect_previous_airport_kept();
}

TEST_F(RunwayReader, SameAirportManyTimesInARow) {
    write_runways("KAAA 0 5 01\nKXYZ 0 13 09_X1_094_7000_110.30_092 27\n");
    for (int i = 0; i < 50; ++i) {
        state.runways.top = 2;
        read_runway_data("KXYZ");
        ASSERT_EQ(state.runways.count, 2);
        ASSERT_EQ(state.runways.top, 1);
        ASSERT_EQ(state.runways.table[2].frequency, "110.30");
        ASSERT_EQ(standin::open_data_files(), 0);
    }
}

} // namespace
