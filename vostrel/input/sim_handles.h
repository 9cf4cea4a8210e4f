// The simulator's main window and this module's own handle, looked up afresh
// by every device open and every hook change.
#pragma once

#include "state/gauge_state.h"

#include <cstddef>

namespace vostrel {

inline constexpr char SIM_WINDOW_CLASS[] = "FS98MAIN";
inline constexpr char MODULE_PATH_SUFFIX[] = "\\GAUGES\\vostrel.gau";
inline constexpr std::size_t MODULE_PATH_SIZE = 260;

// sim_root_path followed directly by "\GAUGES\vostrel.gau" into `path`.
// False, with `path` empty, when the whole path does not fit its buffer.
bool compose_module_path(char (&path)[MODULE_PATH_SIZE]);

void refresh_sim_window();
// A module path that does not fit is treated as not found: the handle is null.
void refresh_module_handle();

} // namespace vostrel
