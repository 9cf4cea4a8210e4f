// Labels for the mouse areas `snap-areas` draws. A module's mouse functions
// carry no names the host can read (the modules are stripped), so the names
// of the project's own gauges are known here by gauge and list entry; any
// other gauge's child areas are labelled by entry number and key event.
#pragma once

#include "panel.h"

#include <cstddef>
#include <string>

namespace host {

// The label of entry `index` of the gauge's mouse list; empty for a parent
// entry, which is outlined without one.
std::string area_label(const std::string& gauge_name, std::size_t index, const MOUSERECT& entry);

} // namespace host
