// Where the simulator's panel services put a needle or a moving image for the
// value its callback returned. These are the previewer's own rules:
//
// Needle: each nonlinearity point's angle is the direction from the pivot (the
// needle element's position) to the point, in screen coordinates (x right,
// y down, so a growing angle turns clockwise). Between two neighbouring
// points the angle follows the value linearly, the short way round; a value
// outside the table takes the nearer end point's angle, and a value that is
// not a number takes the first point's. The needle bitmap points along +x
// from its pivot at angle 0.
//
// Moving image: on each axis the value is limited to [min, max] and mapped
// linearly onto the free travel within the parent image: from the element's
// own position to where its far edge meets the parent's far edge. An axis
// with min = max, or with no free travel, does not move; a range given with
// max < min runs the other way. Offsets are rounded to whole pixels.
#pragma once

#include "panel.h"

namespace render {

double needle_angle(const NONLINEARITY* table, int count, PIXPOINT pivot, double value);

// Offset in pixels along one axis: `travel` is the free room in the parent.
int moving_offset(double value, double min, double max, int travel);

} // namespace render
