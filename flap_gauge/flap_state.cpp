#include "flap_state.h"

namespace flap {

SINT32 flap_handle_pos = 0;
UINT32 flap_target = 0;
UINT32 flap_knob_pos = 0;

} // namespace flap
