// The thread keyboard hook of one capture: it withholds from the simulator's
// window the messages of the keys the display reads.
#pragma once

#include "win_api.h"

#include <cstdint>

namespace vostrel {

// 1 installs the hook on the calling thread, 0 removes it; either way the
// simulator window and module handle are looked up again first.
void set_keyboard_hook(std::int32_t on);

// Withholds every message (press, repeats, release) of a display key
// (display_keys.h) pressed without Shift, Control or left Alt; every other
// key, and a display key pressed with a modifier, reaches the window.
LRESULT CALLBACK keyboard_hook_proc(int code, WPARAM wparam, LPARAM lparam) noexcept;

} // namespace vostrel
