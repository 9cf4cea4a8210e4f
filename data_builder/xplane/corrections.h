// Per-airport correction files, as FlightGear ships them beside its world
// files (Scenery/NavData/apt/ICAO.dat and nav/ICAO.dat): an airport of a
// correction file replaces that airport as a whole.
#pragma once

#include "model/world.h"
#include "xplane/nav_reader.h"
#include "xplane/read_counts.h"

#include <string>
#include <vector>

namespace data_builder {

// Reads DIR/apt/*.dat and DIR/nav/*.dat in name order. Each airport of the
// apt files replaces the airports of that identifier; the localizers of the
// nav files replace those of the airports they name, their VORs and NDBs are
// added. Throws build_error for a folder or file that cannot be read.
void apply_corrections(const std::string& dir, std::vector<airport>& airports, navigation_data& nav,
                       read_counts& summary);

} // namespace data_builder
