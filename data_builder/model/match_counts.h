// What localizer matching counts, as the summary lists it.
#pragma once

#include "model/counted_list.h"

namespace data_builder {

// What matching found no end for, as the summary lists it, and what the
// check of each runway's ends before it found.
struct match_counts {
    counted_list localizers_without_runway; // no end where the antenna stands
    counted_list localizers_misaligned;     // more than 30 degrees off the end they name
    counted_list localizers_back_course;    // before the end they name: a back course
    counted_list localizers_contradicting;  // course against bearing, bearing against designator
    long localizers_second_for_end = 0;     // an end already had a localizer
    counted_list ends_in_wrong_order;       // designators swapped to fit their ends' headings
    counted_list runways_disagreeing;       // designators that fit neither order: left out
    counted_list designators_repeated;      // two runways of one designator at an airport
};

} // namespace data_builder
