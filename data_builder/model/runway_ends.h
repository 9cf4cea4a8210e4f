// An airport's runway ends put in the order their coordinates give, before
// localizers are matched to them.
#pragma once

#include "model/match_counts.h"
#include "model/world.h"

namespace data_builder {

// Each runway's designators against its ends' headings (less the airport's
// `declination`): a runway given in the wrong order is put as its
// coordinates say, one that fits neither order is left out. Designators that
// two runways of the airport share are listed: the localizer goes to the
// one its antenna stands by.
void check_runway_ends(airport& a, match_counts& summary);

} // namespace data_builder
