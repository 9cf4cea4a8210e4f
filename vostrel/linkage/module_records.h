// The display module's records in the simulator's panel layout: its exports,
// the V2 and V2_OPEN gauge headers, their elements and mouse tables.
#pragma once

#include "panel.h"
#include "state/panel_services.h" // ImportTable, the other export

namespace vostrel {

inline constexpr UINT32 DISPLAY_WINDOW_ID = 20759;

inline constexpr ID32 BMP_V2_BACKGROUND = 9763;
inline constexpr ID32 BMP_V2_BLANK = 9764;
inline constexpr ID32 BMP_V2_OPEN = 9765;

extern GAUGEHDR v2_header;
extern GAUGEHDR v2_open_header;
extern ELEMENT_STATIC_IMAGE v2_background;
extern ELEMENT_STATIC_IMAGE v2_screen;
extern ELEMENT_STATIC_IMAGE v2_open_image;
extern MOUSERECT v2_mouse_rect[21];
extern MOUSERECT v2_open_mouse_rect[4];

} // namespace vostrel

extern "C" MODULE_EXPORT GAUGE_LINKAGE<3> Linkage;
