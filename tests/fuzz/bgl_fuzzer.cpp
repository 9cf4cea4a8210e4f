// Feeds whole files to the scenery's BGL reader, then its records to the
// layers twice (as a lower and a higher layer), and checks what could reach
// the display's files: coordinates on the globe, lengths and headings within
// their ranges, frequencies on their grids, every problem inside the file.
#include "scenery/bgl_file.h"
#include "scenery/layers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace data_builder;
using namespace data_builder::scenery;

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "bgl_fuzzer: %s\n", what);
    std::abort();
}

bool on_globe(const geo_point& p) {
    return std::abs(p.latitude) <= 90 && std::abs(p.longitude) <= 180;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    bgl_contents contents = read_bgl(bytes);
    for (const bgl_problem& p : contents.problems)
        if (p.offset > size || p.reason.empty()) fail("problem outside the file");
    if (contents.state != bgl_state::read &&
        !(contents.airports.empty() && contents.ils.empty() && contents.stations.empty()))
        fail("records of a file left out");

    scenery_report report;
    report.areas.resize(2);
    const scenery_world world = apply_layers({{0, contents}, {1, std::move(contents)}}, report);
    for (const airport& a : world.airports) {
        if (a.runways.empty() || !(std::abs(a.elevation_ft) <= 30000) ||
            !(std::abs(a.declination) <= 180))
            fail("airport");
        for (const runway& r : a.runways) {
            if (!(r.length_m >= 1 && r.length_m <= 30000)) fail("runway length");
            for (const runway_end& e : r.ends)
                if (!on_globe(e.threshold) || !(e.true_heading >= 0 && e.true_heading <= 360))
                    fail("runway end");
        }
    }
    for (const localizer& l : world.localizers)
        if (l.frequency < 10810 || l.frequency > 11195 || l.frequency % 5 != 0 ||
            !l.magnetic_course || !std::isfinite(*l.magnetic_course))
            fail("localizer");
    for (const navaid& n : world.navaids) {
        if (!on_globe(n.position)) fail("navaid position");
        if (n.kind == navaid_kind::vor
                ? n.frequency < 10800 || n.frequency > 11795 || n.frequency % 5 != 0
                : n.frequency < 100 || n.frequency > 1799)
            fail("navaid frequency");
    }
    return 0;
}
