// apt.dat (versions 850 to 1200): land airports (row 1) with their land
// runways (row 100), region and ICAO codes (row 1302). Seaplane bases (16),
// heliports (17), water runways (101) and helipads (102) are left out.
#pragma once

#include "model/world.h"
#include "xplane/file_header.h"
#include "xplane/read_counts.h"

#include <string>
#include <vector>

namespace data_builder {

// An apt.dat's airports and what its header says.
struct airport_data {
    data_header header;
    std::vector<airport> airports;
};

// The airports with at least one land runway, in file order, and the file's
// header. Throws build_error when the file cannot be read or is no apt.dat of
// a known version, or, unless it is a `correction` (FlightGear's per-airport
// files, which end without it), when it ends before its row 99.
airport_data read_airports(const std::string& path, read_counts& summary, bool correction = false);

} // namespace data_builder
