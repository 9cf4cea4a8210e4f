#include "data/readers.h"

namespace vostrel {

void read_runway_data(text) {}

} // namespace vostrel
