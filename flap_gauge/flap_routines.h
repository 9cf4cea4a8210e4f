// Entry points the simulator calls in the flap gauge module: the module
// routines, the seven routines of the version-610 gauge header, the knob's
// value callback and the four mouse functions.
#pragma once

#include "flap_records.h"
#include "panel.h"
#include "routines_610.h"

namespace flap {

// Flap handle settings (values of module variable 328) and the knob
// positions they stand for.
inline constexpr SINT32 HANDLE_SETTING_0 = 0;
inline constexpr SINT32 HANDLE_SETTING_1 = 5461;
inline constexpr SINT32 HANDLE_SETTING_2 = 10922;
inline constexpr UINT32 KNOB_SETTING_0 = 3;
inline constexpr UINT32 KNOB_SETTING_1 = 30;
inline constexpr UINT32 KNOB_SETTING_2 = 36;
inline constexpr UINT32 KNOB_SETTING_3 = 48;

// Key events that command the flap settings.
inline constexpr ID32 KEY_FLAPS_0 = 0x1003B;
inline constexpr ID32 KEY_FLAPS_1 = 0x1003D;
inline constexpr ID32 KEY_FLAPS_2 = 0x1003F;
inline constexpr ID32 KEY_FLAPS_3 = 0x10043;

void PANEL_API module_init() noexcept;
void PANEL_API module_deinit() noexcept;

// The "KVB Flaps" routines hand the panel services its lists; kill gives
// back the elements first, then the mouse list.
inline constexpr panel::gauge_610 flaps_gauge = {
    .services = panels,
    .background = &flaps_background,
    .mouse_list = flaps_mouse_list,
    .header = &flaps_header,
    .kill = panel::kill_order::elements_first,
};
using flaps_routines = panel::routines_610<flaps_gauge>;
// In place of flaps_routines::update: the knob follows the handle.
void PANEL_API flaps_update() noexcept;

FLOAT64 PANEL_API flap_knob_cb(MODULE_VAR* var) noexcept;

BOOL PANEL_API mouse_flaps_0(PIXPOINT* point, FLAGS32 flags) noexcept;
BOOL PANEL_API mouse_flaps_1(PIXPOINT* point, FLAGS32 flags) noexcept;
BOOL PANEL_API mouse_flaps_2(PIXPOINT* point, FLAGS32 flags) noexcept;
BOOL PANEL_API mouse_flaps_3(PIXPOINT* point, FLAGS32 flags) noexcept;

// The handle variable's value as a whole handle position, truncated toward
// zero; values beyond the 32-bit range stand at its ends, and a value that
// is not a number at its lower end, where it names no setting.
SINT32 handle_position(FLOAT64 value) noexcept;

} // namespace flap
