#include "frame/gauge_state.h"

namespace vostrel {

gauge_state state;

} // namespace vostrel
