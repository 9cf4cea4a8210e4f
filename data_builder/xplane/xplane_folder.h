// The data files of an X-Plane 11 or 12 installation.
#pragma once

#include <string>
#include <vector>

namespace data_builder {

struct xplane_files {
    std::string apt; // the airports of the installation's global scenery
    std::string nav; // a subscription's navaids where it has them, else the default ones
    std::vector<std::string> notes; // which files were taken, for the summary
};

// Finds the files in the folder `dir`. Throws build_error naming what is missing.
xplane_files find_xplane_files(const std::string& dir);

} // namespace data_builder
