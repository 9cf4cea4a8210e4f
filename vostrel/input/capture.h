// Keyboard capture: the start and stop sequences that own the keyboard hook
// and the DirectInput keyboard device for as long as capture is on.
#pragma once

namespace vostrel {

void capture_start_sequence();
void capture_stop_sequence();

// A capture still on when the display is disconnected or the module is
// unloaded is ended here, so that neither hook nor device outlives the module.
void end_capture_left_on();

} // namespace vostrel
