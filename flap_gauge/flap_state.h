// The flap gauge's own values: the handle position last read and the knob's
// target and shown position, in knob units (0 to 50). All 0 at load; nothing
// resets them, not even kill and a later install.
#pragma once

#include "panel.h"

namespace flap {

inline SINT32 flap_handle_pos = 0;
inline UINT32 flap_target = 0;
inline UINT32 flap_knob_pos = 0;

} // namespace flap
