// A small version-610 gauge for both hosts' tests: a background with a needle
// and a moving image as children, a mouse list with a function child and an
// event child, and routines that reach every element and mouse-list service
// through the host's table. The Windows host's tests build it into a module
// of its own (fixture610.gau); the native tests compile it in.
//
// Each build supplies the two functions below.
#pragma once

#include "panel.h"

namespace fixture610 {

// The host's services table, as the build's ImportTable holds it.
PANELS* panels();
// Called at the end of the initialize routine: what the build has to say
// about the module it is in (the Windows module reports whether it found
// itself where the simulator keeps gauges).
void report_location();

extern GAUGEHDR header;
extern ELEMENT_STATIC_IMAGE background;
extern ELEMENT_NEEDLE needle;
extern ELEMENT_MOVING_IMAGE knob;
// Variable 60: at 1.0, each update reports the needle's image width (event 60).
extern MODULE_VAR mode_var;
// The needle's variable as its callback last saw it.
extern MODULE_VAR seen_by_needle;

// The events the mouse list sends: the function child's, with the click's x
// (1000 more for a click other than a single left one), and the event child's.
inline constexpr ID32 FUNCTION_CHILD_EVENT = 0x11000;
inline constexpr ID32 EVENT_CHILD_EVENT = 0x11001;

} // namespace fixture610
