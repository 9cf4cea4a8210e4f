// Entry points the simulator calls in the hydraulic gauge module: the module
// routines, the seven routines of the version-610 gauge header and the
// needle's value callback.
#pragma once

#include "panel.h"

namespace hydraulic {

// The top of the dial; its bottom is 0.
inline constexpr FLOAT64 PRESSURE_MAX = 20480.0;

void PANEL_API module_init() noexcept;
void PANEL_API module_deinit() noexcept;

ELEMENT_HEADER* PANEL_API hydraulic_query() noexcept;
void PANEL_API hydraulic_install(HMODULE resource_module) noexcept;
void PANEL_API hydraulic_initialize() noexcept;
void PANEL_API hydraulic_update() noexcept;
void PANEL_API hydraulic_generate(UINT32 phase) noexcept;
void PANEL_API hydraulic_draw() noexcept;
void PANEL_API hydraulic_kill() noexcept;

FLOAT64 PANEL_API hydraulic_needle_cb(MODULE_VAR* var) noexcept;

} // namespace hydraulic
