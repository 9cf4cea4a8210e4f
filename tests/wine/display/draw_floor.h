// The floor of the draw benchmark: the GDI+ calls of one draw pass of the
// airport page with KXYW's four runways (display_session.h), made directly,
// in the module's order, with the same objects, texts, lines and surface.
#pragma once

#include <windows.h>

namespace display_session {

void draw_floor_pass(HDC device_context);

} // namespace display_session
