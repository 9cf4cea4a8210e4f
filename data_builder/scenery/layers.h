// The scenery's files applied as the simulator applies them, lowest layer
// first: a higher layer's airport amends the same airport below it (its
// delete records remove runways or all of them, its runways replace those of
// the same ends and add the others, its position, elevation and variation
// replace the lower one's); each runway end's ILS is the station of the
// identifier the end carries, of its airport, nearest the end; a station
// repeated with one identifier and frequency is listed once (the highest
// layer's); runways closed at both ends, water runways and airports left
// without a runway are left out. The result is the builder's world model.
#pragma once

#include "model/world.h"
#include "scenery/bgl_file.h"
#include "scenery/scenery_report.h"

#include <string>
#include <vector>

namespace data_builder::scenery {

// One file's records, in the order the simulator applies them.
struct layered_file {
    std::size_t area = 0; // index into the report's areas
    bgl_contents contents;
};

struct scenery_world {
    std::vector<airport> airports;     // in the order first seen
    std::vector<localizer> localizers; // tied to their runway ends, courses magnetic
    std::vector<navaid> navaids;
};

// A station this close to another of its identifier and frequency is the
// same one, repeated by a later layer.
inline constexpr double SAME_STATION_METRES = 20000;
// An ILS serves an end only within this distance beyond the runway's length.
inline constexpr double ILS_REACH_METRES = 10000;

scenery_world apply_layers(const std::vector<layered_file>& files, scenery_report& report);

} // namespace data_builder::scenery
