// The mouse functions the simulator calls for clicks on the six V2 buttons
// and on the V2_OPEN button.
#pragma once

#include "panel.h"

namespace vostrel {

BOOL PANEL_API mouse_airport_page(PIXPOINT* point, FLAGS32 flags) noexcept;
BOOL PANEL_API mouse_navaid_page(PIXPOINT* point, FLAGS32 flags) noexcept;
BOOL PANEL_API mouse_up(PIXPOINT* point, FLAGS32 flags) noexcept;
BOOL PANEL_API mouse_down(PIXPOINT* point, FLAGS32 flags) noexcept;
BOOL PANEL_API mouse_enter(PIXPOINT* point, FLAGS32 flags) noexcept;
BOOL PANEL_API mouse_capture_toggle(PIXPOINT* point, FLAGS32 flags) noexcept;
BOOL PANEL_API mouse_window_toggle(PIXPOINT* point, FLAGS32 flags) noexcept;

} // namespace vostrel
