// Radio tuning: the marked entry's frequency and course sent to the
// simulator as key events, one draw pass after a page asked for it.
#pragma once

namespace vostrel {

// First step of every draw pass: carries out a pending tuning request.
void check_tuning_request();

} // namespace vostrel
