// Entry points the simulator calls in the hydraulic gauge module: the module
// routines, the seven routines of the version-610 gauge header and the
// needle's value callback.
#pragma once

#include "hydraulic_records.h"
#include "panel.h"
#include "routines_610.h"

namespace hydraulic {

// The top of the dial; its bottom is 0.
inline constexpr FLOAT64 PRESSURE_MAX = 20480.0;

void PANEL_API module_init() noexcept;
void PANEL_API module_deinit() noexcept;

// The "ZHQ Hydraulic Pressure" routines hand the panel services its lists;
// kill gives back the mouse list before the elements it was sized from.
inline constexpr panel::gauge_610 hydraulic_gauge = {
    .services = panels,
    .background = &hydraulic_background,
    .mouse_list = hydraulic_mouse_list,
    .header = &hydraulic_header,
    .kill = panel::kill_order::mouse_list_first,
};
using hydraulic_routines = panel::routines_610<hydraulic_gauge>;

FLOAT64 PANEL_API hydraulic_needle_cb(MODULE_VAR* var) noexcept;

} // namespace hydraulic
