// The two header lines of apt.dat and nav.dat: the origin line ("I", "A", or
// empty in some copies) and the version line ("1100 Version - data cycle
// 2303, build 20230222, metadata AptXP1100. Copyright ...").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace data_builder {

struct file_kind {
    const char* name;           // "apt.dat"
    const char* other_metadata; // the other file's mark on its version line: "NavXP"
    const char* other_name;     // "nav.dat"
    std::vector<int> versions;  // the versions read
};

// What a file's version line says about it.
struct data_header {
    int version = 0;
    std::string cycle;        // "2013.10", "2303"; empty when the line names none
    std::string build;        // "20131335"; empty when the line names none
    std::string version_line; // the whole line, copyright and licence included
};

// Checks header line `number` (1 or 2) of a file of `kind`; fills `header`
// from line 2. Throws build_error naming `path` for anything else.
void check_header_line(const file_kind& kind, const std::string& path, std::string_view text,
                       long number, data_header& header);

// The decimal year a data cycle begins ("2013.10": the tenth 28-day AIRAC
// cycle of 2013; "2303": the third of 2023), or a negative number for a cycle
// of another form.
double cycle_start_year(std::string_view cycle);

} // namespace data_builder
