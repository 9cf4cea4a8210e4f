#include "scenery/scenery_folders.h"

#include "system/file_system.h"

#include <algorithm>
#include <cctype>

namespace data_builder::scenery {

namespace fs = data_builder::file_system;

namespace {

bool same_letters(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

} // namespace

std::optional<std::string> find_entry(const std::string& folder, const std::string& name) {
    const std::string exact = fs::path_in(folder, name);
    if (fs::kind_of(exact) != fs::entry_kind::missing) return exact;
    if (fs::kind_of(folder) != fs::entry_kind::folder) return std::nullopt;
    for (const std::string& other : fs::names_in(folder))
        if (same_letters(other, name)) return fs::path_in(folder, other);
    return std::nullopt;
}

namespace {

// The length of the part of `path` (with '/') that names where it starts,
// found as it is: "//server/share" of a network path, "C:/", "/"; 0 for a
// path relative to the simulator's folder.
std::size_t absolute_start(const std::string& path) {
    if (path.compare(0, 2, "//") == 0) {
        const std::size_t share = path.find('/', 2);
        const std::size_t end = share == std::string::npos ? share : path.find('/', share + 1);
        return end == std::string::npos ? path.size() : end;
    }
    if (!path.empty() && path.front() == '/') return 1;
    if (path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
        path[2] == '/')
        return 3;
    return 0;
}

} // namespace

std::optional<std::string> find_area_folder(const std::string& root, const std::string& folder) {
    std::string path = folder;
    std::replace(path.begin(), path.end(), '\\', '/');
    std::size_t start = absolute_start(path);
    std::string at = start == 0 ? root : path.substr(0, start);
    while (start < path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        const std::string name = path.substr(start, slash - start);
        start = slash + 1;
        if (name.empty() || name == ".") continue;
        auto next = find_entry(at, name);
        if (!next) return std::nullopt;
        at = *next;
    }
    if (fs::kind_of(at) != fs::entry_kind::folder) return std::nullopt;
    return at;
}

std::vector<std::string> bgl_files_of(const std::string& area_folder) {
    auto scenery = find_entry(area_folder, "scenery");
    if (!scenery || fs::kind_of(*scenery) != fs::entry_kind::folder) return {};
    std::vector<std::string> names;
    for (const std::string& name : fs::names_in(*scenery))
        if (name.size() > 4 && same_letters(name.substr(name.size() - 4), ".bgl") &&
            fs::kind_of(fs::path_in(*scenery, name)) == fs::entry_kind::file)
            names.push_back(name);
    auto folded = [](std::string s) {
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        const std::string fa = folded(a), fb = folded(b);
        return fa != fb ? fa < fb : a < b;
    });
    std::vector<std::string> paths;
    for (const std::string& name : names)
        paths.push_back(fs::path_in(*scenery, name));
    return paths;
}

} // namespace data_builder::scenery
