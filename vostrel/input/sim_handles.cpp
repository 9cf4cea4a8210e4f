#include "input/sim_handles.h"

#include "state/keyboard_values.h"

namespace vostrel {

void refresh_sim_window() {
    keyboard.sim_window = FindWindowA(SIM_WINDOW_CLASS, nullptr);
}

// Asked by an address inside the module (its keyboard values), so that the
// module finds itself also outside GAUGES and under another file name; the
// reference count stays as it is. A failed lookup leaves the handle null.
void refresh_module_handle() {
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&keyboard), &keyboard.module_handle);
}

} // namespace vostrel
