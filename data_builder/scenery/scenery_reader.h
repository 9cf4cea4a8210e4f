// The simulator's installed scenery as the builder's world model: SCENERY.CFG
// in the simulator's folder, the BGL files of its active areas, the layers.
#pragma once

#include "scenery/layers.h"
#include "scenery/scenery_report.h"

#include <string>

namespace data_builder::scenery {

// The largest BGL file read whole; the airport and navaid files of the
// simulators' own scenery are a few megabytes.
inline constexpr std::uint64_t MAX_BGL_BYTES = 256u << 20;

// Reads ROOT/SCENERY.CFG (any case) and every BGL file of its active areas.
// Throws build_error when SCENERY.CFG is missing or unreadable or names no
// active area; a missing folder or a file that fails is in the report.
scenery_world read_scenery(const std::string& root, scenery_report& report);

// One BGL file: only its header and section table when it has no section
// the builder reads. Throws build_error when it cannot be read.
bgl_contents read_bgl_file(const std::string& path, bool& has_facilities);

} // namespace data_builder::scenery
