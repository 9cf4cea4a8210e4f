// The list rules of both pages as a table of states and requests, and what
// only the navaid page does: the kind of tuning by the entry's type.
#include "display_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace display_test {
namespace {

struct page_values {
    const char* name;
    std::int32_t page;
    list_window& (*list)(gauge_state& s);
    std::int32_t tuning; // what marking an entry of the filled list asks for
};

const page_values pages[] = {
    {"airport", PAGE_AIRPORT, [](gauge_state& s) -> list_window& { return s.runways; },
     TUNE_RUNWAY_ILS},
    {"navaid", PAGE_NAVAID, [](gauge_state& s) -> list_window& { return s.navaids; },
     TUNE_NAVAID_VOR},
};

constexpr std::int32_t NO = NO_LINE;

struct rule_case {
    const char* name;
    std::int32_t count, top, cursor, tuned;
    bool up, down, enter;
    const char* typed;
    std::int32_t top_after, cursor_after, tuned_after;
    bool requested;
    int highlighted; // list line drawn in the highlight colour, 0 for none
};

// Requests: U up, D down, E enter; "requested": marking asked for tuning.
// clang-format off
const rule_case rule_cases[] = {
//  name                                              count top cursor tuned  up     down   enter  typed   top cursor tuned   req    highlighted
    {"up at the first entry changes nothing",           6, 1, 1, NO,   true,  false, false, "",     1, 1, NO,     false, 0},
    {"up moves the cursor",                             6, 1, 3, NO,   true,  false, false, "",     1, 2, NO,     false, 0},
    {"up on line 1 scrolls back, the mark follows",     6, 3, 1, 2,    true,  false, false, "",     2, 1, 3,      false, 3},
    {"down moves the cursor",                           6, 1, 1, NO,   false, true,  false, "",     1, 2, NO,     false, 0},
    {"down on line 4 scrolls, the mark follows",        6, 1, 4, 2,    false, true,  false, "",     2, 4, 1,      false, 1},
    {"down on the last entry changes nothing",          6, 3, 4, NO,   false, true,  false, "",     3, 4, NO,     false, 0},
    {"down stops at the last of a short list",          2, 1, 2, NO,   false, true,  false, "",     1, 2, NO,     false, 0},
    {"up then down in one pass",                        6, 1, 2, NO,   true,  true,  false, "",     1, 2, NO,     false, 0},
    {"up without effect, then down",                    6, 1, 1, NO,   true,  true,  false, "",     1, 2, NO,     false, 0},
    {"enter marks the cursor's line",                   6, 1, 2, NO,   false, false, true,  "",     1, 2, 2,      true,  2},
    {"enter on the marked line unmarks it",             6, 1, 2, 2,    false, false, true,  "",     1, 2, NO,     false, 0},
    {"enter moves the mark",                            6, 1, 3, 2,    false, false, true,  "",     1, 3, 3,      true,  3},
    {"down then enter marks the new line",              6, 1, 1, NO,   false, true,  true,  "",     1, 2, 2,      true,  2},
    {"scroll then mark in one pass",                    6, 1, 4, NO,   false, true,  true,  "",     2, 4, 4,      true,  4},
    {"a mark scrolled out of view is not drawn",        6, 3, 1, -1,   false, false, false, "",     3, 1, -1,     false, 0},
    {"the tuned line of module load names no line",     6, 1, 1, 0,    false, false, false, "",     1, 1, 0,      false, 0},
    {"an empty list ignores every request",             0, 1, 2, NO,   true,  true,  true,  "",     1, 2, NO,     false, 0},
    {"a load resets the window, found or not",          6, 3, 3, 2,    false, false, true,  "KXYZ", 3, 1, NO,     false, 0},
    {"up and down act on the window the load reset",    6, 3, 3, 2,    true,  true,  true,  "KXYZ", 2, 2, NO + 1, false, 0},
};
// clang-format on

TEST_F(Display, ListRulesOfBothPages) {
    for (const page_values& page : pages) {
        for (const rule_case& c : rule_cases) {
            SCOPED_TRACE(std::string(page.name) + ": " + c.name);
            standin::reset();
            state = gauge_state{};
            fill_runways(c.count);
            fill_navaids(c.count);
            state.current_page = page.page;
            page.list(state).top = c.top;
            page.list(state).cursor_line = c.cursor;
            page.list(state).tuned_line = c.tuned;
            state.up_request = c.up;
            state.down_request = c.down;
            state.enter_request = c.enter;
            state.typed_ident = c.typed;

            pass();

            EXPECT_EQ(page.list(state).top, c.top_after);
            EXPECT_EQ(page.list(state).cursor_line, c.cursor_after);
            EXPECT_EQ(page.list(state).tuned_line, c.tuned_after);
            EXPECT_EQ(state.tuning_request, c.requested ? page.tuning : 0);
            EXPECT_EQ(highlighted_line(), c.highlighted);
            EXPECT_EQ(state.typed_ident, empty_text);
            // The lines show entries top to top + 3, as far as they exist.
            const auto lines = list_lines();
            ASSERT_EQ(lines.size(), c.count == 0 ? 0u : 4u);
            for (int n = 1; n <= static_cast<int>(lines.size()); ++n) {
                const int entry = c.top_after + n - 1;
                const std::string prefix =
                    (page.page == PAGE_AIRPORT ? "R" : "KXY N") + std::to_string(entry) + " ";
                if (entry <= c.count)
                    EXPECT_EQ(lines[n - 1]->text.rfind(prefix, 0), 0u);
                else
                    EXPECT_EQ(lines[n - 1]->text, "");
            }
            // The cursor box frames the cursor's line.
            if (c.count != 0) {
                const std::string top_edge = "GdipDrawLineI(graphics1, pen2, 0, " +
                                             std::to_string(12 * c.cursor_after + 1) + ", 28, " +
                                             std::to_string(12 * c.cursor_after + 1) + ")";
                const auto calls = calls_since();
                EXPECT_NE(std::find(calls.begin(), calls.end(), top_edge), calls.end());
            }
        }
    }
}

TEST_F(Display, TheMarkFollowsItsEntryOutOfViewAndBack) {
    fill_runways(8);
    state.runways.cursor_line = 2;
    state.enter_request = 1;
    pass(); // marks line 2: entry 2
    EXPECT_EQ(highlighted_line(), 2);
    state.tuning_request = 0;

    const struct {
        bool up;
        int highlighted;
    } steps[] = {{false, 2}, {false, 2}, {false, 1}, {false, 0},
                 {true, 0},  {true, 0},  {true, 0},  {true, 1}};
    // Down to line 4, two scrolls, then up to line 1 and one scroll back.
    for (const auto& step : steps) {
        standin::reset();
        (step.up ? state.up_request : state.down_request) = 1;
        pass();
        EXPECT_EQ(highlighted_line(), step.highlighted);
    }
    EXPECT_EQ(state.runways.top + state.runways.tuned_line - 1, 2);
    EXPECT_EQ(state.tuning_request, 0);
}

TEST_F(Display, TheNavaidPageTunesByTheWholeTypeOfTheEntryOnTheCursorLine) {
    const struct {
        std::string type;
        std::int32_t request;
    } types[] = {{"VOR", TUNE_NAVAID_VOR},
                 {"NDB", TUNE_NAVAID_NDB},
                 {"DME", 0},
                 {"VORTAC", 0},
                 {"", 0},
                 {"vor", 0},
                 {std::string("VOR\0", 4), 0},
                 {"NDB ", 0}};
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        standin::reset();
        state = gauge_state{};
        state.current_page = PAGE_NAVAID;
        fill_navaids(6);
        // The list scrolled to entry 3; line 2 shows entry 4, the one tuning uses.
        state.navaids.top = 3;
        state.navaids.cursor_line = 2;
        state.navaids.table[4].type = t.type;
        state.navaids.table[4].label = "FOURTH";
        state.enter_request = 1;
        pass();
        EXPECT_EQ(state.tuning_request, t.request);
        EXPECT_EQ(state.navaids.tuned_line, 2); // marked even when it cannot be tuned
        EXPECT_EQ(highlighted_line(), 2);
        EXPECT_EQ(list_lines()[1]->text.rfind("KXY FOURTH     ", 0), 0u);
    }
}

TEST_F(Display, EachPageKeepsItsOwnWindowAndSharesTheTypedIdentifier) {
    fill_runways(6);
    fill_navaids(6);
    state.runways.cursor_line = 3;
    state.runways.tuned_line = 2;
    state.runways.top = 2;
    state.current_page = PAGE_NAVAID;
    state.typed_ident = "KABC";
    state.enter_request = 1;
    pass();
    EXPECT_EQ(state.typed_ident, empty_text);
    EXPECT_EQ(state.navaids.tuned_line, NO_LINE);
    EXPECT_EQ(state.runways.cursor_line, 3);
    EXPECT_EQ(state.runways.tuned_line, 2);
    EXPECT_EQ(state.runways.top, 2);

    state.current_page = PAGE_AIRPORT;
    standin::reset();
    pass();
    EXPECT_EQ(highlighted_line(), 2);
    EXPECT_EQ(list_lines()[0]->text.rfind("R2 ", 0), 0u);
}

// A simulator root with the two data files, for the pages' loads.
class DisplayWithData : public Display {
protected:
    void SetUp() override {
        Display::SetUp();
        root_ = std::filesystem::temp_directory_path() /
                ("display-pages-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "vostrel");
        std::ofstream(root_ / "vostrel" / "prwydata.txt")
            << "KXYZ 0 13 09_X1_094_7000_110.30_092 27\n"
               "KABC 0 250 01_L_010_3000_108.10_010 19 05 23 14 32\n";
        std::ofstream(root_ / "vostrel" / "pnavdata.txt") << "KXYZ AAA VOR 113.10\n"
                                                             "KXYZ BBB NDB 320\n";
        const std::string windows_root = standin::windows_path_of(root_.string());
        set_sim_root(windows_root);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    void confirm(const char* ident) {
        state.typed_ident = ident;
        state.enter_request = 1;
        standin::clear_texts_drawn();
        pass();
    }

    std::filesystem::path root_;
};

TEST_F(DisplayWithData, ALoadDrawsTheNewListInThePassThatConfirmsIt) {
    confirm("KABC");
    EXPECT_EQ(state.runways.count, 6);
    EXPECT_EQ(texts()[0], "APT: KABC - Elev:250");
    EXPECT_EQ(list_lines()[0]->text, "01    L 108.10 010   3000");

    // Down twice and mark: then another airport replaces list, cursor and mark.
    state.down_request = 1;
    pass();
    state.down_request = 1;
    state.enter_request = 1;
    pass();
    EXPECT_EQ(highlighted_line(), 3);
    confirm("KXYZ");
    EXPECT_EQ(texts(), (std::vector<std::string>{"APT: KXYZ - Elev:13", "09   X1 110.30 092   7000",
                                                 "27      110.30 094   7000", "", "", "> "}));
    EXPECT_EQ(state.runways.cursor_line, 1);
    EXPECT_EQ(highlighted_line(), 0);
    EXPECT_EQ(state.tuning_request, TUNE_RUNWAY_ILS); // from the mark before, not from the load
}

TEST_F(DisplayWithData, AnAirportNotInTheFilesKeepsTheRunwaysAndEmptiesTheNavaids) {
    confirm("KXYZ");
    state.current_page = PAGE_NAVAID;
    confirm("KXYZ");
    EXPECT_EQ(state.navaids.count, 2);
    EXPECT_EQ(list_lines()[1]->text, "KXY BBB        NDB 320 ");

    confirm("KNONE");
    EXPECT_EQ(state.navaids.count, 0);
    EXPECT_EQ(texts(), (std::vector<std::string>{"NAV:", "> "}));

    state.current_page = PAGE_AIRPORT;
    state.runways.cursor_line = 2;
    state.runways.tuned_line = 2;
    confirm("KNONE");
    EXPECT_EQ(texts()[0], "APT: KXYZ - Elev:13");
    EXPECT_EQ(list_lines()[1]->text, "27      110.30 094   7000");
    EXPECT_EQ(state.runways.cursor_line, 1);
    EXPECT_EQ(highlighted_line(), 0);
}

} // namespace
} // namespace display_test

namespace display_test {

// Every header is drawn at (0, 0) in the highlight colour, with or without
// entries; the input line at (0, 61) in the text colour.
TEST_F(Display, HeadersAreDrawnInTheHighlightColour) {
    const struct {
        std::int32_t page;
        int entries;
        const char* header;
    } cases[] = {{PAGE_AIRPORT, 0, "APT:"},
                 {PAGE_NAVAID, 0, "NAV:"},
                 {PAGE_NAVAID, 2, "NAV:"},
                 {PAGE_AIRPORT, 2, "APT: KXYZ - Elev:13"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        standin::reset();
        state = gauge_state{};
        state.current_page = c.page;
        state.loaded_ident = "KXYZ";
        state.airport_elevation = "13";
        fill_runways(c.entries);
        fill_navaids(c.entries);
        pass();
        const auto& drawn = standin::texts_drawn();
        ASSERT_GE(drawn.size(), 2u);
        EXPECT_EQ(drawn.front().text, c.header);
        EXPECT_EQ(drawn.front().x, 0.0f);
        EXPECT_EQ(drawn.front().y, 0.0f);
        EXPECT_EQ(drawn.front().argb, HIGHLIGHT_COLOR);
        EXPECT_EQ(drawn.back().text, "> ");
        EXPECT_EQ(drawn.back().y, 61.0f);
        EXPECT_EQ(drawn.back().argb, TEXT_COLOR);
    }
}

} // namespace display_test
