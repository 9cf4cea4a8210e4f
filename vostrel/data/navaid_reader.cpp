#include "data/readers.h"

namespace vostrel {

void read_navaid_data(text) {}

} // namespace vostrel
