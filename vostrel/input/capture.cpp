#include "input/capture.h"

#include "frame/gauge_state.h"

namespace vostrel {

void capture_start_sequence() { state.capture_active = 1; }

void capture_stop_sequence() { state.capture_active = 0; }

void end_capture_left_on() {
    if (state.capture_active == 1) capture_stop_sequence();
}

} // namespace vostrel
