// The flap gauge module's records in the simulator's panel layout: its
// exports, the "KVB Flaps" gauge header, its two elements, its mouse list and
// the two module variables it looks up.
#pragma once

#include "panel.h"

namespace flap {

inline constexpr ID32 BMP_FLAPS_BACKGROUND = 4096;
inline constexpr ID32 BMP_FLAPS_KNOB = 8192;
inline constexpr ID32 BMP_FLAPS_EXTRA = 8195; // carried in the module, named by no record

inline constexpr ID32 FLAP_LIMIT_VAR_ID = 60;
inline constexpr ID32 FLAP_HANDLE_VAR_ID = 328;

extern GAUGEHDR flaps_header;
extern ELEMENT_STATIC_IMAGE flaps_background;
extern ELEMENT_MOVING_IMAGE flaps_knob;
extern MOUSERECT flaps_mouse_list[7];
extern MODULE_VAR flap_limit_var;
extern MODULE_VAR flap_handle_var;

// The simulator's panel services, as stored in ImportTable at load.
PANELS* panels();

} // namespace flap

extern "C" MODULE_EXPORT IMPORT_TABLE ImportTable;
extern "C" MODULE_EXPORT GAUGE_LINKAGE<2> Linkage;
