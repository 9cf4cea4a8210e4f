// Keystroke interpretation: once per draw pass while capture is on.
#pragma once

namespace vostrel {

void poll_keyboard();

} // namespace vostrel
