// From apt.dat and nav.dat to the texts of the two data files.
#pragma once

#include "summary.h"
#include "system/build_error.h"

#include <set>
#include <string>

namespace data_builder {

// What the build reads and how: the part of the command line it needs.
struct build_request {
    std::string apt_path;
    std::string nav_path;
    std::string xplane_dir;      // an X-Plane 11 or 12 folder: apt and nav found in it
    std::string corrections_dir; // apt/*.dat and nav/*.dat replacing whole airports
    double radius_nm = 30;
    double year = 0;            // decimal year of the magnetic variation
    double today = 0;           // decimal year, for the age of the data cycles
    std::set<std::string> only; // upper case; empty: every airport
};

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
world_files build_world(const build_request& request, build_summary& summary);

} // namespace data_builder
