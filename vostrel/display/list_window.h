// How both list pages move on their window (state/gauge_state.h): the cursor
// steps, the list scrolls under it with the tuned line following its entry,
// and Enter marks or unmarks the cursor's line.
#pragma once

#include "state/gauge_state.h"

namespace vostrel {

// The cursor one line up, or the list one entry back when it is on line 1.
void step_up(list_window& list);
// The cursor one line down, or the list one entry on when it is on line 4;
// nothing when the cursor's entry is the last one.
void step_down(list_window& list);
// Enter with nothing typed: unmarks the cursor's line when it is the tuned
// one, otherwise marks it. True when it marked the line.
bool toggle_mark(list_window& list);

} // namespace vostrel
