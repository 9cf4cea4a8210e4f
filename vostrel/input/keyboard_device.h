// The DirectInput keyboard device of one capture: opened on the simulator's
// main window for non-exclusive foreground access, read once per poll.
#pragma once

#include "state/keyboard_values.h"

namespace vostrel {

// How often one read calls Acquire while the device reports its input lost;
// the simulator's thread must never spin on a device that stays lost.
inline constexpr int MAX_ACQUIRE_CALLS = 8;

void open_keyboard_device();
void close_keyboard_device();
// Fills `buffer` with the state of every key; false when nothing was read.
bool read_keyboard_state(key_state& buffer);

} // namespace vostrel
