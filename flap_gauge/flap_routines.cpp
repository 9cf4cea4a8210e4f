// The module routines: the module keeps nothing to set up at load or to
// tear down at unload. The gauge's routines are panel's (flap_routines.h),
// all but update, which is flap_update.cpp.
#include "flap_routines.h"

namespace flap {

void PANEL_API module_init() noexcept {}
void PANEL_API module_deinit() noexcept {}

} // namespace flap
