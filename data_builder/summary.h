// What a run did, counted as it goes and printed at its end.
#pragma once

#include "model/match_counts.h"
#include "output/line_counts.h"
#include "xplane/read_counts.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace data_builder {

// What a run did: each layer's counts, and what the build itself notes.
struct build_summary : read_counts, match_counts, line_counts {
    std::vector<std::string> notes;    // how the inputs were found
    std::vector<std::string> warnings; // a data cycle more than a year old
    long airports_written = 0;
    std::vector<std::string> not_found; // asked for with --only, not among the airports
};

void print_summary(const build_summary& summary, std::ostream& out);

} // namespace data_builder
