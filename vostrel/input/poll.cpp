#include "input/poll.h"

namespace vostrel {

void poll_keyboard() {}

} // namespace vostrel
