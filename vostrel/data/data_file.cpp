#include "data/data_file.h"

#include <cstring>

namespace vostrel {

bool compose_data_path(const char (&root)[SIM_ROOT_PATH_SIZE], std::string_view name,
                       char (&path)[SIM_ROOT_PATH_SIZE]) {
    path[0] = '\0';
    const std::size_t root_length = strnlen(root, SIM_ROOT_PATH_SIZE);
    if (root_length == 0 || root_length + name.size() + 1 > SIM_ROOT_PATH_SIZE) return false;
    std::memcpy(path, root, root_length);
    std::memcpy(path + root_length, name.data(), name.size());
    path[root_length + name.size()] = '\0';
    return true;
}

} // namespace vostrel
