#include "xplane/xplane_folder.h"

#include "system/file_system.h"

namespace data_builder {

namespace {
// Relative to the installation's folder, as X-Plane 11 and 12 lay it out.
constexpr const char* APT = "Global Scenery/Global Airports/Earth nav data/apt.dat";
constexpr const char* CUSTOM_NAV = "Custom Data/earth_nav.dat";
constexpr const char* DEFAULT_NAV = "Resources/default data/earth_nav.dat";

bool is_file(const std::string& path) {
    return file_system::kind_of(path) == file_system::entry_kind::file;
}
} // namespace

xplane_files find_xplane_files(const std::string& dir) {
    auto in_root = [&](const char* name) { return file_system::path_in(dir, name); };
    if (file_system::kind_of(dir) != file_system::entry_kind::folder)
        throw build_error(dir + ": no such folder (--xplane names the X-Plane 11 or 12 folder)");
    xplane_files found;
    if (!is_file(in_root(APT)))
        throw build_error(dir + ": no X-Plane 11 or 12 folder: " + APT + " is missing");
    found.apt = in_root(APT);
    if (is_file(in_root(CUSTOM_NAV))) {
        found.nav = in_root(CUSTOM_NAV);
        found.notes.push_back(std::string("navaids: ") + CUSTOM_NAV +
                              " (a navigation-data subscription's) in place of " + DEFAULT_NAV);
    } else if (is_file(in_root(DEFAULT_NAV))) {
        found.nav = in_root(DEFAULT_NAV);
        found.notes.push_back(std::string("navaids: ") + DEFAULT_NAV + " (no " + CUSTOM_NAV + ")");
    } else {
        throw build_error(dir + ": no X-Plane 11 or 12 folder: neither " + CUSTOM_NAV + " nor " +
                          DEFAULT_NAV + " is there");
    }
    return found;
}

} // namespace data_builder
