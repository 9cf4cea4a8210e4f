// The hydraulic gauge module's records in the simulator's panel layout: its
// exports, the "ZHQ Hydraulic Pressure" gauge header, the dial and needle
// elements with the needle's source variable and nonlinearity table, the
// failure records and the mouse list.
#pragma once

#include "panel.h"

namespace hydraulic {

inline constexpr ID32 BMP_HYDRAULIC_BACKGROUND = 4096;
inline constexpr ID32 BMP_HYDRAULIC_NEEDLE = 8192;

inline constexpr ID32 HYDRAULIC_PRESSURE_VAR_ID = 150;
inline constexpr ID32 HYDRAULIC_HELP_ID = 0xA41B;

extern GAUGEHDR hydraulic_header;
extern ELEMENT_STATIC_IMAGE hydraulic_background;
extern ELEMENT_NEEDLE hydraulic_needle;
extern NONLINEARITY hydraulic_nonlinearity[6];
extern FAILURE_RECORD hydraulic_failures[2];
extern MOUSERECT hydraulic_mouse_list[3];

// The simulator's panel services, as stored in ImportTable at load.
PANELS* panels();

} // namespace hydraulic

extern "C" MODULE_EXPORT IMPORT_TABLE ImportTable;
extern "C" MODULE_EXPORT GAUGE_LINKAGE<2> Linkage;
