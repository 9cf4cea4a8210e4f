// The navaid data file reader: it fills the navaid table of gauge_state for a
// confirmed airport identifier.
#pragma once

#include "state/gauge_state.h"

namespace vostrel {

void read_navaid_data(text ident);

} // namespace vostrel
