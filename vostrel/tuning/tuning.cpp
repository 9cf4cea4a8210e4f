#include "tuning/tuning.h"

namespace vostrel {

void check_tuning_request() {}

} // namespace vostrel
