// What writing the runway and navaid lines counts, as the summary lists it.
#pragma once

#include "model/counted_list.h"

namespace data_builder {

struct line_counts {
    long runway_ends = 0;
    long ends_over_limit = 0;   // runway ends left out of a full line
    long true_heading_ends = 0; // designators ending in T: headings true, not magnetic
    long ils_matched = 0;
    long loc_matched = 0;
    long localizers_by_designator = 0;
    counted_list localizers_by_position;   // on an end the row does not name (renumbered since)
    counted_list published_courses_of_360; // written as 360, not computed
    std::size_t longest_runway_line = 0;   // characters, CR LF included
    long navaid_lines = 0;
    long navaids_repeated = 0;   // same identifier, kind and frequency near one airport
    long navaids_over_limit = 0; // within the radius but beyond the 20 nearest
};

} // namespace data_builder
