// From apt.dat and nav.dat to the texts of the two data files.
#pragma once

#include "build_error.h"
#include "options.h"
#include "summary.h"

#include <string>

namespace data_builder {

struct world_files {
    std::string runways; // prwydata.txt
    std::string navaids; // pnavdata.txt
};

// Files read in full that give nothing to write: no airport, no navaid, or
// none of the airports --only asks for. The summary tells why.
struct nothing_to_write : build_error {
    using build_error::build_error;
};

// Reads both files (from the X-Plane folder of --xplane where given, with the
// correction files of --corrections) and makes both texts, counting into
// `summary`, which also names the input files. Throws build_error when a file
// cannot be read, nothing_to_write when the result would be empty.
world_files build_world(const options& o, build_summary& summary);

} // namespace data_builder
