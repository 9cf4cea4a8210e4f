// Backspace as the keyboard repeats it: one letter when it is pressed, then,
// held, more after the repeat delay and at the repeat rate, counted on the
// system's clock rather than in draw passes (a tap lasts several of them).
#pragma once

#include "win_api.h"

#include <cstddef>

namespace vostrel {

// Used where the system does not give its keyboard settings.
inline constexpr DWORD DEFAULT_REPEAT_DELAY_MS = 500;
inline constexpr DWORD DEFAULT_REPEAT_INTERVAL_MS = 33; // 30 a second

// How many letters Backspace removes in this poll: `newly_pressed` for the
// poll that first sees it down, otherwise it is held since the last one.
// Asks the clock (and, at a press, the keyboard settings) only while
// Backspace is down.
std::size_t backspace_removals(bool newly_pressed);

} // namespace vostrel
