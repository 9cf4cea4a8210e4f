// Entry points the simulator calls: module routines and the gauge callbacks
// of V2 and V2_OPEN.
#pragma once

#include "panel.h"

namespace vostrel {

void PANEL_API module_init() noexcept;
void PANEL_API module_deinit() noexcept;

void PANEL_API v2_callback(GAUGEHDR* gauge, SINT32 service_id, UINT32 extra_data) noexcept;
void PANEL_API v2_open_callback(GAUGEHDR* gauge, SINT32 service_id, UINT32 extra_data) noexcept;

} // namespace vostrel
