// nav.dat (versions 810 to 1200): NDBs (row 2), VORs with VOR-DMEs and
// VORTACs (row 3), and the localizers of ILS (row 4) and of localizer-only
// approaches, LOC, LDA and SDF (row 5). DMEs, TACANs, glide slopes, markers,
// the satellite and GBAS rows (14 to 16) and any other row are passed over.
#pragma once

#include "model/world.h"
#include "xplane/file_header.h"
#include "xplane/read_counts.h"

#include <string>

namespace data_builder {

// A nav.dat's localizers, VORs and NDBs and what its header says.
struct navigation_data {
    data_header header;
    std::vector<localizer> localizers;
    std::vector<navaid> navaids;
};

// Throws build_error when the file cannot be read, is no nav.dat of a known
// version, or ends before its row 99. A `correction` (FlightGear's
// per-airport files) may also be marked version 1000, with the rows of 810,
// and ends at its last line.
navigation_data read_navigation(const std::string& path, read_counts& summary,
                                bool correction = false);

// A localizer's bearing column: the true bearing, and from version 1150 on
// also its magnetic front course, written as 360 times that course (whole
// degrees) plus the true bearing. A course of 360 may be written as 0 times
// 360: a column below 360 is then that course, not a missing one.
struct localizer_bearing {
    double true_bearing;
    std::optional<double> magnetic_course;
};
localizer_bearing decode_localizer_bearing(double column, int version);

} // namespace data_builder
