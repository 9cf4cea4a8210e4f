// Every module-wide value of the display module, and the one way back to
// their values at load.
#pragma once

#include "state/gauge_state.h"
#include "state/keyboard_values.h"
#include "state/painter_values.h"
#include "state/panel_services.h"

namespace vostrel {

// Every value as the module has it right after it is loaded, the simulator's
// services pointer included. Nothing is released: a capture's hook and
// device are ended by the stop sequence, not here.
inline void reset_module_state() {
    state = gauge_state{};
    keyboard = keyboard_values{};
    painter = painter_values{};
    ImportTable.panels.pointer = nullptr;
}

} // namespace vostrel
