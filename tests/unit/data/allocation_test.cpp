// The readers run on the simulator's main thread: the lines of other airports
// are scanned in place, so a longer file costs no further allocations.
#include "data/navaid_reader.h"
#include "data/runway_reader.h"
#include "sim_root.h"

#include <cstdlib>
#include <new>
#include <string>

namespace {
std::size_t allocations = 0;
}

void* operator new(std::size_t size) {
    ++allocations;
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

} // namespace
