// The simulator's panel services, as it stores them in ImportTable when it
// loads the module; null until then.
#pragma once

#include "panel.h"

namespace vostrel {

PANELS* panels();

} // namespace vostrel

extern "C" MODULE_EXPORT IMPORT_TABLE ImportTable;
