#include "xplane/corrections.h"

#include "system/file_system.h"
#include "xplane/apt_reader.h"
#include "xplane/nav_reader.h"

#include <algorithm>
#include <set>

namespace data_builder {

namespace {

// The folder's *.dat files in name order; none when there is no such folder.
std::vector<std::string> dat_files(const std::string& folder) {
    std::vector<std::string> files;
    if (file_system::kind_of(folder) == file_system::entry_kind::missing) return files;
    for (const std::string& name : file_system::names_in(folder))
        if (name.ends_with(".dat")) files.push_back(file_system::path_in(folder, name));
    std::sort(files.begin(), files.end());
    return files;
}

template <typename T, typename Named>
void remove_named(std::vector<T>& items, const std::set<std::string>& names, Named name) {
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&](const T& item) { return names.count(name(item)) != 0; }),
                items.end());
}

} // namespace

void apply_corrections(const std::string& dir, std::vector<airport>& airports, navigation_data& nav,
                       read_counts& summary) {
    if (file_system::kind_of(dir) != file_system::entry_kind::folder)
        throw build_error(dir + ": no such folder (--corrections)");

    std::vector<airport> corrected;
    for (const std::string& path : dat_files(file_system::path_in(dir, "apt"))) {
        airport_data data = read_airports(path, summary, true);
        summary.inputs.push_back({"apt.dat correction", path, data.header});
        for (airport& a : data.airports)
            corrected.push_back(std::move(a));
    }
    std::set<std::string> idents;
    for (const airport& a : corrected)
        idents.insert(a.ident);
    remove_named(airports, idents, [](const airport& a) { return a.ident; });
    summary.airports_corrected += static_cast<long>(corrected.size());
    airports.insert(airports.end(), std::make_move_iterator(corrected.begin()),
                    std::make_move_iterator(corrected.end()));

    std::vector<localizer> localizers;
    for (const std::string& path : dat_files(file_system::path_in(dir, "nav"))) {
        navigation_data data = read_navigation(path, summary, true);
        summary.inputs.push_back({"nav.dat correction", path, data.header});
        localizers.insert(localizers.end(), data.localizers.begin(), data.localizers.end());
        nav.navaids.insert(nav.navaids.end(), data.navaids.begin(), data.navaids.end());
    }
    std::set<std::string> named;
    for (const localizer& l : localizers)
        named.insert(l.airport);
    remove_named(nav.localizers, named, [](const localizer& l) { return l.airport; });
    nav.localizers.insert(nav.localizers.end(), localizers.begin(), localizers.end());
}

} // namespace data_builder
