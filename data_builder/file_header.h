// The two header lines of apt.dat and nav.dat: the origin line ("I", "A", or
// empty in some copies) and the version line ("1100 Version - ...").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace world_data {

struct file_kind {
    const char* name;           // "apt.dat"
    const char* other_metadata; // the other file's mark on its version line: "NavXP"
    const char* other_name;     // "nav.dat"
    std::vector<int> versions;  // the versions read
};

// Checks header line `number` (1 or 2) of a file of `kind`; returns the
// version on line 2. Throws build_error naming `path` for anything else.
int check_header_line(const file_kind& kind, const std::string& path, std::string_view text,
                      long number);

} // namespace world_data
