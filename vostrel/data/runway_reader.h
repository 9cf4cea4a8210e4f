// The runway data file reader: it fills the runway table of gauge_state for a
// confirmed airport identifier.
#pragma once

#include "state/gauge_state.h"

namespace vostrel {

void read_runway_data(text ident);

} // namespace vostrel
