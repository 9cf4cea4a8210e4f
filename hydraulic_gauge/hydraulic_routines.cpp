// The module routines: the module keeps nothing to set up at load or to
// tear down at unload. The gauge's routines are panel's (hydraulic_routines.h).
#include "hydraulic_routines.h"

namespace hydraulic {

void PANEL_API module_init() noexcept {}
void PANEL_API module_deinit() noexcept {}

} // namespace hydraulic
