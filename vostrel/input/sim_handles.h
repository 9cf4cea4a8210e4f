// The simulator's main window and this module's own handle, looked up afresh
// by every device open and every hook change.
#pragma once

namespace vostrel {

inline constexpr char SIM_WINDOW_CLASS[] = "FS98MAIN";

void refresh_sim_window();
// The handle of the module this code is in, whatever its file is called and
// wherever it was loaded from; null when Windows does not give it.
void refresh_module_handle();

} // namespace vostrel
