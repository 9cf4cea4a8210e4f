// Writing the two data files so that a failed run leaves the old ones in place.
#pragma once

#include <string>

namespace world_data {

// Writes ROOT/vostrel/prwydata.txt and pnavdata.txt: both go to temporary
// files beside them first and replace the old files only when both are
// written in full. Throws build_error, with the old files untouched.
void write_data_files(const std::string& root, const std::string& runways,
                      const std::string& navaids);

} // namespace world_data
