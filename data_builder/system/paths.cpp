// Paths as text, the same on every system but for which characters separate
// names there (file_system_*.cpp).
#include "system/file_system.h"

namespace data_builder::file_system {

namespace {
// "/" or "C:\": a path that is all root.
bool is_root(const std::string& path) {
    return (path.size() == 1 && is_separator(path[0])) ||
           (path.size() == 3 && path[1] == ':' && is_separator(path[2]));
}

std::size_t last_separator(const std::string& path) {
    for (std::size_t i = path.size(); i-- > 0;)
        if (is_separator(path[i])) return i;
    return std::string::npos;
}
} // namespace

std::string path_in(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return is_separator(folder.back()) ? folder + name : folder + SEPARATOR + name;
}

std::string without_trailing_separators(const std::string& path) {
    std::string out = path;
    while (out.size() > 1 && is_separator(out.back()) && !is_root(out))
        out.pop_back();
    return out;
}

std::string last_name(const std::string& path) {
    const std::string whole = without_trailing_separators(path);
    if (is_root(whole)) return "";
    const std::size_t at = last_separator(whole);
    return at == std::string::npos ? whole : whole.substr(at + 1);
}

std::string folder_above(const std::string& path) {
    const std::string whole = without_trailing_separators(path);
    if (is_root(whole)) return "";
    const std::size_t at = last_separator(whole);
    if (at == std::string::npos) return "";
    const std::string above = whole.substr(0, at + 1);
    return is_root(above) ? above : above.substr(0, at);
}

} // namespace data_builder::file_system
