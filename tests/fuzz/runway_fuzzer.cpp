// Feeds whole runway data files to read_runway_data and checks what reaches
// the airport page and the tuning: the count within the table, every course
// and heading a whole 32-bit number's worth of degrees, the file closed.
#include "fuzz_root.h"

#include "data/runway_reader.h"
#include "standin/control.h"

#include <cmath>
#include <limits>

using namespace vostrel;

namespace {

bool within_whole_range(double degrees) {
    return std::isfinite(degrees) && degrees >= std::numeric_limits<std::int32_t>::min() &&
           degrees <= std::numeric_limits<std::int32_t>::max();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prepare_fuzz_root();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    write_data_file("prwydata.txt", data, size);
    standin::clear_calls();
    state.runways.count = 0;
    state.loaded_ident = empty_text;
    for (const char* ident : {"KXYZ", "K1"}) {
        read_runway_data(ident);
        if (standin::open_data_files() != 0) fuzz_failure("data file left open");
        if (state.runways.count < 0 || state.runways.count > MAX_RUNWAYS)
            fuzz_failure("runway count");
        if (state.runways.count > 20) fuzz_failure("more than twenty runways from one line");
        for (int i = 1; i <= state.runways.count; ++i) {
            const runway_entry& e = state.runways.table[i];
            if (!within_whole_range(e.heading) || !within_whole_range(e.course))
                fuzz_failure("degrees out of range");
            if (e.course == 0.0 && e.heading != 0.0) fuzz_failure("course of 0 kept");
            if (e.designator.size() > 1498 || e.frequency.size() > 1498)
                fuzz_failure("field too long");
        }
        if (!state.loaded_ident.empty() && state.loaded_ident != "KXYZ" &&
            state.loaded_ident != "K1")
            fuzz_failure("loaded another airport");
    }
    return 0;
}
