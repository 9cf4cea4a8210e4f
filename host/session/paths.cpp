#include "session/paths.h"

#include <cctype>

namespace host {

namespace {

bool is_separator(char c) {
    return c == '/' || c == '\\';
}

std::size_t last_separator(const std::string& path) {
    return path.find_last_of("/\\");
}

} // namespace

bool is_absolute_path(const std::string& path) {
    if (!path.empty() && is_separator(path[0])) return true;
    return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) &&
           path[1] == ':' && is_separator(path[2]);
}

std::string resolve_path(const std::string& folder, const std::string& path) {
    if (is_absolute_path(path) || folder.empty()) return path;
    if (is_separator(folder.back())) return folder + path;
    return folder + "/" + path;
}

std::string folder_of(const std::string& path) {
    std::size_t at = last_separator(path);
    if (at == std::string::npos) return ".";
    if (at == 0) return path.substr(0, 1);
    return path.substr(0, at);
}

std::string stem_of(const std::string& path) {
    std::size_t at = last_separator(path);
    std::string name = at == std::string::npos ? path : path.substr(at + 1);
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::filesystem::path file_system_path(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

} // namespace host
