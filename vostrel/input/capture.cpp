#include "input/capture.h"

#include "state/gauge_state.h"
#include "input/keyboard_device.h"
#include "input/keyboard_hook.h"
#include "state/keyboard_values.h"

namespace vostrel {

void capture_start_sequence() {
    state.capture_active = 1;
    // A Backspace still held from the last capture does not repeat into this one.
    keyboard.backspace = {};
    set_keyboard_hook(1);
    open_keyboard_device();
}

// Safe in every state: removing an absent hook and closing a closed device
// do nothing.
void capture_stop_sequence() {
    state.capture_active = 0;
    set_keyboard_hook(0);
    close_keyboard_device();
}

void end_capture_left_on() {
    if (state.capture_active == 1) capture_stop_sequence();
}

} // namespace vostrel
