// What localizer matching counts, as the summary lists it.
#pragma once

#include "model/counted_list.h"

namespace data_builder {

// What matching found no end for, as the summary lists it.
struct match_counts {
    counted_list localizers_without_runway; // no end by designator, none or two by bearing
    counted_list localizers_misaligned;     // more than 30 degrees off the end they name
    long localizers_second_for_end = 0;     // an end already had a localizer
};

} // namespace data_builder
