// The readers run on the simulator's main thread: the lines of other airports
// are scanned in place, so a longer file costs no further allocations; and an
// allocation that fails anywhere in a load leaves the loaded airport whole.
#include "data/navaid_reader.h"
#include "data/runway_reader.h"
#include "sim_root.h"

#include <cstdlib>
#include <new>
#include <sstream>
#include <string>

namespace {
std::size_t allocations = 0;
// The allocation, counted from now, that fails; 0 for none.
std::size_t failing_allocation = 0;
} // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (failing_allocation != 0 && --failing_allocation == 0) throw std::bad_alloc();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace vostrel;

namespace {

class Allocations : public sim_root {
protected:
    // Lines of other airports, with identifiers too long for a short-string
    // buffer, before and between the lines of KXYZ.
    static std::string file_with(int other_lines, const std::string& other,
                                 const std::string& mine) {
        std::string bytes;
        for (int i = 0; i < other_lines; ++i) {
            bytes += "AIRPORT" + std::string(20, 'L') + std::to_string(i) + " " + other + "\n";
            if (i % (other_lines / 2) == 0) bytes += mine + "\n";
        }
        return bytes;
    }
    // Counted on a second call: the first also makes what the stand-in keeps
    // for good (its call log, its scripted-result table).
    template <typename Read> std::size_t allocations_of(Read read) {
        read();
        standin::clear_calls();
        const std::size_t before = allocations;
        read();
        return allocations - before;
    }
};

TEST_F(Allocations, LinesOfOtherAirportsCostNoAllocation) {
    const std::string runway_line = "0 13 09_ILS_094_7000_110.30_092 27_ILS_274_7000_109.50_272";
    write_runways(file_with(10, runway_line, "ZZZZ " + runway_line) + "KXYZ " + runway_line + "\n");
    const auto short_file = allocations_of([] { read_runway_data("KXYZ"); });
    write_runways(file_with(5000, runway_line, "ZZZZ " + runway_line) + "KXYZ " + runway_line +
                  "\n");
    state.runways.count = 0;
    EXPECT_EQ(allocations_of([] { read_runway_data("KXYZ"); }), short_file);
    EXPECT_EQ(state.runways.count, 2);

    write_navaids(
        file_with(10, "LONGLABEL_OF_ANOTHER VOR 113.10", "KXYZ NAVAID_WITH_A_LONG_LABEL NDB 320"));
    const auto short_navaids = allocations_of([] { read_navaid_data("KXYZ"); });
    write_navaids(file_with(5000, "LONGLABEL_OF_ANOTHER VOR 113.10",
                            "KXYZ NAVAID_WITH_A_LONG_LABEL NDB 320"));
    EXPECT_EQ(allocations_of([] { read_navaid_data("KXYZ"); }), short_navaids);
    EXPECT_EQ(state.navaids.count, 2);
}

// Every value a load may change, slots above the count too, as one text.
std::string loaded_state() {
    std::ostringstream out;
    out << state.loaded_ident << '|' << state.airport_elevation << '|' << state.runways.count << ','
        << state.runways.top << '|';
    for (const runway_entry& e : state.runways.table)
        out << e.designator << ' ' << e.label << ' ' << e.heading << ' ' << e.length << ' '
            << e.frequency << ' ' << e.course << ';';
    out << '|' << state.navaids.count << ',' << state.navaids.top << '|';
    for (const navaid_entry& e : state.navaids.table)
        out << e.airport << ' ' << e.label << ' ' << e.type << ' ' << e.frequency << ';';
    return out.str();
}

// Each allocation of a load in turn fails: the load either throws and leaves
// everything as it was, or (once the failing one is past its last) completes.
TEST_F(Allocations, AFailedAllocationAnywhereInALoadLeavesTheLoadedAirportAsItWas) {
    const std::string labels = "_A_LABEL_LONGER_THAN_ANY_SHORT_STRING_";
    write_runways("KPRV 0 ELEVATION_OF_A_LONG_HEADER 01" + labels + "_010_1000_108.10 19 " +
                  "02 03 04\n" + "KXYZ 0 ANOTHER_LONG_ELEVATION_TEXT 09" + labels +
                  "_094_7000_110.30_092 27" + labels + "_274_7000_109.50\n");
    write_navaids("KPRV PREVIOUS_NAVAID_LABEL VOR 113.10\nKPRV P2 NDB 320\nKPRV P3 NDB 330\n"
                  "KXYZ NAVAID_WITH_A_LONG_LABEL NDB 320\n OTHER_NAVAID_LONG_LABEL VOR 110.9\n");
    read_runway_data("KPRV");
    read_navaid_data("KPRV");
    state.runways.top = 3;
    state.navaids.top = 2;

    struct load {
        const char* name;
        void (*read)(text);
    };
    for (const load& l : {load{"runways", &read_runway_data}, load{"navaids", &read_navaid_data}}) {
        const std::string before = loaded_state();
        bool completed = false;
        for (std::size_t fail = 1; !completed && fail < 1000; ++fail) {
            failing_allocation = fail;
            try {
                l.read("KXYZ");
                completed = true;
            } catch (const std::bad_alloc&) {
                EXPECT_EQ(loaded_state(), before) << l.name << ": allocation " << fail;
            }
            failing_allocation = 0;
        }
        EXPECT_TRUE(completed) << l.name;
        EXPECT_NE(loaded_state(), before) << l.name << ": the load went through";
    }
    EXPECT_EQ(state.loaded_ident, "KXYZ");
    EXPECT_EQ(state.runways.count, 2);
    EXPECT_EQ(state.navaids.count, 2);
}

} // namespace
