// Entry points the simulator calls: module routines, gauge callbacks and the
// mouse functions of the V2 buttons and the V2_OPEN button.
#pragma once

#include "panel.h"

namespace vostrel {

void PANEL_API module_init() noexcept;
void PANEL_API module_deinit() noexcept;

void PANEL_API v2_callback(GAUGEHDR* gauge, SINT32 service_id, UINT32 extra_data) noexcept;
void PANEL_API v2_open_callback(GAUGEHDR* gauge, SINT32 service_id, UINT32 extra_data) noexcept;

BOOL PANEL_API mouse_airport_page(PIXPOINT* point, FLAGS32 flags) noexcept;
BOOL PANEL_API mouse_navaid_page(PIXPOINT* point, FLAGS32 flags) noexcept;
BOOL PANEL_API mouse_up(PIXPOINT* point, FLAGS32 flags) noexcept;
BOOL PANEL_API mouse_down(PIXPOINT* point, FLAGS32 flags) noexcept;
BOOL PANEL_API mouse_enter(PIXPOINT* point, FLAGS32 flags) noexcept;
BOOL PANEL_API mouse_capture_toggle(PIXPOINT* point, FLAGS32 flags) noexcept;
BOOL PANEL_API mouse_window_toggle(PIXPOINT* point, FLAGS32 flags) noexcept;

} // namespace vostrel
