// Radio tuning: which key events an entry sends, in which order, and that a
// request is consumed at the start of the next draw pass.
#include "tuning/tuning.h"

#include "linkage/callbacks.h"
#include "state/gauge_state.h"
#include "linkage/module_records.h"
#include "input/capture.h"
#include "logging_services.h"
#include "module_test.h"
#include "standin/control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace vostrel;

namespace {

using event = std::pair<std::uint32_t, std::uint32_t>;

// The key events sent so far, as the services log has them.
std::vector<event> events() {
    std::vector<event> sent;
    for (const auto& c : logging_services::calls_of("trigger_key_event")) {
        unsigned long id = 0, value = 0;
        std::sscanf(c.line.c_str(), "trigger_key_event %lu %lu", &id, &value);
        sent.emplace_back(static_cast<std::uint32_t>(id), static_cast<std::uint32_t>(value));
    }
    return sent;
}

class Tuning : public vostrel::testing::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Each key event logged with the stand-in's call count when it came.
        logging_services::reset();
        logging_services::mark_source = [] { return standin::calls().size(); };
        services.trigger_key_event = logging_services::trigger_key_event;
    }
    void TearDown() override {
        capture_stop_sequence();
        ServicesTest::TearDown();
    }
};

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

struct tuning_case {
    const char* name;
    std::int32_t request;
    const char* frequency;
    double course; // runway entries only
    std::vector<event> sent;
};

void PrintTo(const tuning_case& c, std::ostream* os) {
    *os << c.name;
}

class TuneEntry : public Tuning, public ::testing::WithParamInterface<tuning_case> {};

// The tuned entry is entry top + line - 1: here 3 + 2 - 1 = 4, between
// entries that would send something else.
TEST_P(TuneEntry, SendsItsEventsInOrderAndClearsTheRequest) {
    const tuning_case& c = GetParam();
    for (int n : {3, 5}) {
        state.runways.table[n] = {"09", 7000, "X1", "111.11", 90.0, 91.0};
        state.navaids.table[n] = {"KXYZ", "AAA", "111.11", "VOR"};
    }
    state.runways.top = state.navaids.top = 3;
    state.runways.tuned_line = state.navaids.tuned_line = 2;
    state.runways.table[4].frequency = c.frequency;
    state.runways.table[4].course = c.course;
    state.navaids.table[4].frequency = c.frequency;
    state.tuning_request = c.request;

    check_tuning_request();

    EXPECT_EQ(events(), c.sent);
    EXPECT_EQ(state.tuning_request, 0);
}

constexpr std::uint32_t OBS1 = 65716, NAV1 = 65708, ADF = 65714;

INSTANTIATE_TEST_SUITE_P(
    Table, TuneEntry,
    ::testing::Values(
        tuning_case{"RunwayCourseThenFrequency",
                    TUNE_RUNWAY_ILS,
                    "110.30",
                    243.0,
                    {{OBS1, 243}, {NAV1, 0x11030}}},
        tuning_case{"RunwayWithoutCourse", TUNE_RUNWAY_ILS, "110.30", 0.0, {{NAV1, 0x11030}}},
        tuning_case{"RunwayWithoutFrequency", TUNE_RUNWAY_ILS, "", 243.0, {{OBS1, 243}}},
        tuning_case{"RunwayWithNeither", TUNE_RUNWAY_ILS, "", 0.0, {}},
        tuning_case{
            "CourseCutTowardZero", TUNE_RUNWAY_ILS, "108.9", 359.99, {{OBS1, 359}, {NAV1, 0x1089}}},
        tuning_case{"CourseJustBelowOne", TUNE_RUNWAY_ILS, "", 0.99, {}},
        tuning_case{"CourseJustAboveMinusOne", TUNE_RUNWAY_ILS, "", -0.99, {}},
        tuning_case{
            "NegativeCourseSentAsItsWord", TUNE_RUNWAY_ILS, "", -5.5, {{OBS1, 0xFFFFFFFBu}}},
        tuning_case{"CourseNotANumber", TUNE_RUNWAY_ILS, "110.30", NaN, {{NAV1, 0x11030}}},
        tuning_case{"CourseInfinite", TUNE_RUNWAY_ILS, "", -INF, {}},
        tuning_case{"CourseBeyond32Bits", TUNE_RUNWAY_ILS, "", 4294967296.0 + 243, {}},
        tuning_case{"CourseLargestWhole", TUNE_RUNWAY_ILS, "", 2147483647.5, {{OBS1, 0x7FFFFFFFu}}},
        tuning_case{"ThreeDecimalsCutToSix", TUNE_RUNWAY_ILS, "108.950", 0.0, {{NAV1, 0x10895}}},
        tuning_case{"FourthCharacterAlwaysReplaced", TUNE_RUNWAY_ILS, "1103", 0.0, {{NAV1, 0x110}}},
        tuning_case{"NoLeadingDigits", TUNE_RUNWAY_ILS, "ILS", 0.0, {}},
        tuning_case{"Vor", TUNE_NAVAID_VOR, "113.90", 0.0, {{NAV1, 0x11390}}},
        tuning_case{"VorWithoutFrequency", TUNE_NAVAID_VOR, "", 0.0, {}},
        tuning_case{"Ndb", TUNE_NAVAID_NDB, "352", 0.0, {{ADF, 0x352}}},
        tuning_case{"NdbWholeKilohertz", TUNE_NAVAID_NDB, "415.5", 0.0, {{ADF, 0x415}}},
        tuning_case{"NdbFourDigits", TUNE_NAVAID_NDB, "1020", 0.0, {{ADF, 0x1020}}},
        tuning_case{"NdbNoPointReplaced", TUNE_NAVAID_NDB, "113.90", 0.0, {{ADF, 0x113}}},
        tuning_case{"NdbWithoutFrequency", TUNE_NAVAID_NDB, "", 0.0, {}},
        tuning_case{"UnknownRequest", 5, "110.30", 243.0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tuning, NoRequestOrANegativeOneIsLeftAlone) {
    for (std::int32_t request : {0, -1, -999}) {
        state.tuning_request = request;
        state.runways.table[1] = {"09", 0, "", "110.30", 0.0, 243.0};
        check_tuning_request();
        EXPECT_TRUE(events().empty());
        EXPECT_EQ(state.tuning_request, request);
    }
}

// Nothing reads past either table, whatever top and line say.
TEST_F(Tuning, AnIndexOutsideTheTableSendsNothingAndClearsTheRequest) {
    struct {
        std::int32_t request, top, line;
    } outside[] = {{TUNE_RUNWAY_ILS, 1, 0},
                   {TUNE_RUNWAY_ILS, 20, 4},
                   {TUNE_NAVAID_VOR, 1, NO_LINE},
                   {TUNE_NAVAID_NDB, 18, 4},
                   {TUNE_RUNWAY_ILS, 0x7FFFFFFF, 2}};
    for (auto& e : state.runways.table)
        e = {"09", 0, "", "110.30", 0.0, 243.0};
    for (auto& e : state.navaids.table)
        e = {"KXYZ", "AAA", "352", "NDB"};
    for (auto [request, top, line] : outside) {
        state.runways.top = state.navaids.top = top;
        state.runways.tuned_line = state.navaids.tuned_line = line;
        tune_radio(request);
        EXPECT_TRUE(events().empty()) << top << " + " << line;
        EXPECT_EQ(state.tuning_request, 0);
    }
    // The last slots themselves are tuned.
    state.runways.top = 22;
    state.runways.tuned_line = 1;
    tune_radio(TUNE_RUNWAY_ILS);
    state.navaids.top = 20;
    state.navaids.tuned_line = 1;
    tune_radio(TUNE_NAVAID_NDB);
    EXPECT_EQ(events(), (std::vector<event>{{OBS1, 243}, {NAV1, 0x11030}, {ADF, 0x352}}));
}

TEST_F(Tuning, RecodeDigitsTurnsDecimalDigitsIntoHexadecimalOnesIn32Bits) {
    struct {
        std::uint32_t value;
        std::uint32_t expected;
    } table[] = {{11030, 0x11030}, {352, 0x352}, {1089, 0x1089}, {0, 0},
                 {10, 0x10},       {100, 0x100}, {7, 7},         {4294967295u, 0x94967295u}};
    for (auto [value, expected] : table)
        EXPECT_EQ(static_cast<std::uint32_t>(recode_digits(value, 10, 16)), expected) << value;
    EXPECT_EQ(recode_digits(0xFF, 16, 10), 165) << "any base and factor: F, F to 15 + 10 * 15";
}

TEST_F(Tuning, FrequencyDigitsJoinTheWordsAroundTheFourthCharacter) {
    struct {
        const char* text;
        std::int32_t digits;
    } table[] = {{"110.30", 11030},  {"113.90", 11390}, {"108.9", 1089},  {"1103", 110},
                 {"108.950", 10895}, {"12", 12},        {"", 0},          {"ILS", 0},
                 {" 10.5", 105},     {"11.030", 11},    {"010.50", 1050}, {"0351", 35}};
    for (auto [text, digits] : table)
        EXPECT_EQ(frequency_digits(text), digits) << text;
}

// The request a page placed during one pass is carried out first thing in
// the next pass, before the keyboard is read.
TEST_F(Tuning, ARequestIsCarriedOutBeforeTheKeyboardIsPolled) {
    state.runways.table[1] = {"09", 0, "", "110.30", 0.0, 243.0};
    state.runways.tuned_line = 1;
    state.tuning_request = TUNE_RUNWAY_ILS;
    standin::create_window("FS98MAIN");
    capture_start_sequence();
    const auto before_pass = standin::calls().size();

    v2_callback(&v2_header, PANEL_SERVICE_PRE_DRAW, 0);

    const auto sent = logging_services::calls_of("trigger_key_event");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent.front().mark, before_pass);
    auto names = standin::call_names(before_pass);
    EXPECT_NE(std::find(names.begin(), names.end(), "IDirectInputDevice8A::GetDeviceState"),
              names.end());
    EXPECT_EQ(state.tuning_request, 0);
}

} // namespace
