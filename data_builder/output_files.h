// Writing the data files so that a failed run leaves the old ones in place.
#pragma once

#include <string>
#include <vector>

namespace world_data {

// One file of the output folder ROOT/vostrel: its name there and its bytes.
struct output_file {
    std::string name; // "prwydata.txt"
    std::string content;
};

// Writes every file into ROOT/vostrel: all go to temporary files beside them
// first and replace the old files only when all are written in full. Throws
// build_error, with the old files untouched.
void write_output_files(const std::string& root, const std::vector<output_file>& files);

} // namespace world_data
