// From apt.dat and nav.dat to the texts of the two data files.
#pragma once

#include "options.h"
#include "summary.h"

#include <string>

namespace world_data {

struct world_files {
    std::string runways; // prwydata.txt
    std::string navaids; // pnavdata.txt
};

// Reads both files (from the X-Plane folder of --xplane where given, with the
// correction files of --corrections) and makes both texts, counting into
// `summary`, which also names the input files. Throws build_error when a file
// cannot be read or holds nothing of its kind.
world_files build_world(const options& o, build_summary& summary);

} // namespace world_data
