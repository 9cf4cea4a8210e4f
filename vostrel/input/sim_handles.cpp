#include "input/sim_handles.h"

#include "state/keyboard_values.h"

#include <cstring>

namespace vostrel {

bool compose_module_path(char (&path)[MODULE_PATH_SIZE]) {
    path[0] = '\0';
    const std::size_t root = strnlen(state.sim_root_path, SIM_ROOT_PATH_SIZE);
    const std::size_t suffix = sizeof MODULE_PATH_SUFFIX - 1;
    if (root == SIM_ROOT_PATH_SIZE || root + suffix + 1 > MODULE_PATH_SIZE) return false;
    std::memcpy(path, state.sim_root_path, root);
    std::memcpy(path + root, MODULE_PATH_SUFFIX, suffix + 1);
    return true;
}

void refresh_sim_window() {
    keyboard.sim_window = FindWindowA(SIM_WINDOW_CLASS, nullptr);
}

void refresh_module_handle() {
    char path[MODULE_PATH_SIZE];
    keyboard.module_handle = compose_module_path(path) ? GetModuleHandleA(path) : nullptr;
}

} // namespace vostrel
