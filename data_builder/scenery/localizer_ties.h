// The localizers of the scenery as the simulator ties them: each to the
// runway end that carries its identifier (layers.h made that tie), kept
// wherever its antenna stands, since the simulator's radios use it so.
#pragma once

#include "model/localizer_matching.h"
#include "model/world.h"

#include <vector>

namespace data_builder::scenery {

// The index the runway lines take, for `airports` sorted by identifier (the
// runways as the builder's checks left them): each localizer on the end of
// its airport with its designator. One whose runway the checks left out is
// counted among the localizers without a runway.
localizer_index tied_localizers(const std::vector<airport>& airports,
                                const std::vector<localizer>& localizers, match_counts& summary);

} // namespace data_builder::scenery
