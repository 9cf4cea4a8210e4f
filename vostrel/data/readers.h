// The two data file readers: they fill the runway and navaid tables of
// gauge_state for a confirmed airport identifier.
#pragma once

#include "state/gauge_state.h"

namespace vostrel {

void read_runway_data(text ident);
void read_navaid_data(text ident);

} // namespace vostrel
