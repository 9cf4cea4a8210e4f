#include "xplane_folder.h"

#include "input_file.h"

#include <filesystem>
#include <system_error>

namespace world_data {

namespace {
// Relative to the installation's folder, as X-Plane 11 and 12 lay it out.
constexpr const char* APT = "Global Scenery/Global Airports/Earth nav data/apt.dat";
constexpr const char* CUSTOM_NAV = "Custom Data/earth_nav.dat";
constexpr const char* DEFAULT_NAV = "Resources/default data/earth_nav.dat";

bool is_file(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}
} // namespace

xplane_files find_xplane_files(const std::string& dir) {
    const std::filesystem::path root(dir);
    std::error_code error;
    if (!std::filesystem::is_directory(root, error))
        throw build_error(dir + ": no such folder (--xplane names the X-Plane 11 or 12 folder)");
    xplane_files found;
    if (!is_file(root / APT))
        throw build_error(dir + ": no X-Plane 11 or 12 folder: " + APT + " is missing");
    found.apt = (root / APT).string();
    if (is_file(root / CUSTOM_NAV)) {
        found.nav = (root / CUSTOM_NAV).string();
        found.notes.push_back(std::string("navaids: ") + CUSTOM_NAV +
                              " (a navigation-data subscription's) in place of " + DEFAULT_NAV);
    } else if (is_file(root / DEFAULT_NAV)) {
        found.nav = (root / DEFAULT_NAV).string();
        found.notes.push_back(std::string("navaids: ") + DEFAULT_NAV + " (no " + CUSTOM_NAV + ")");
    } else {
        throw build_error(dir + ": no X-Plane 11 or 12 folder: neither " + CUSTOM_NAV + " nor " +
                          DEFAULT_NAV + " is there");
    }
    return found;
}

} // namespace world_data
