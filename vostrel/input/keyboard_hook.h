// The thread keyboard hook of one capture: it withholds keyboard messages
// from the simulator's window under a fixed rule.
#pragma once

#include "win_api.h"

#include <cstdint>

namespace vostrel {

// 1 installs the hook on the calling thread, 0 removes it; either way the
// simulator window and module handle are looked up again first.
void set_keyboard_hook(std::int32_t on);

// Modifiers pass; otherwise 'S', 'G' or 'Z' down or toggled withholds every
// keyboard message, whatever its key.
LRESULT CALLBACK keyboard_hook_proc(int code, WPARAM wparam, LPARAM lparam) noexcept;

} // namespace vostrel
