#include "input/keyboard_values.h"

namespace vostrel {

keyboard_values keyboard;

} // namespace vostrel
