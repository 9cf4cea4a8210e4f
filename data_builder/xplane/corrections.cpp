#include "xplane/corrections.h"

#include "system/fields.h"
#include "system/file_system.h"
#include "xplane/apt_reader.h"
#include "xplane/nav_reader.h"

#include <algorithm>
#include <set>

namespace data_builder {

namespace {

bool same_name(const std::string& a, const std::string& b) {
    return to_upper(a) == to_upper(b);
}

// The folder of `dir` named `name` in any case (Windows takes names so); ""
// when there is none.
std::string subfolder(const std::string& dir, const std::string& name) {
    for (const std::string& entry : file_system::names_in(dir)) {
        const std::string path = file_system::path_in(dir, entry);
        if (same_name(entry, name) && file_system::kind_of(path) == file_system::entry_kind::folder)
            return path;
    }
    return "";
}

// The folder's *.dat files (".DAT" too) in name order; none without a folder.
std::vector<std::string> dat_files(const std::string& folder) {
    std::vector<std::string> files;
    if (folder.empty()) return files;
    for (const std::string& name : file_system::names_in(folder))
        if (name.size() > 4 && same_name(name.substr(name.size() - 4), ".dat"))
            files.push_back(file_system::path_in(folder, name));
    std::sort(files.begin(), files.end());
    return files;
}

// "BIKF" of ".../BIKF.dat": the airport FlightGear names the file after.
std::string named_airport(const std::string& path) {
    const std::string name = file_system::last_name(path);
    return to_upper(name.substr(0, name.size() - 4));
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
    const std::string apt_dir = subfolder(dir, "apt"), nav_dir = subfolder(dir, "nav");
    if (apt_dir.empty() && nav_dir.empty())
        throw build_error(dir + ": has neither an apt nor a nav folder, so it corrects nothing "
                                "(--corrections names the folder that holds apt/ICAO.dat and "
                                "nav/ICAO.dat, as FlightGear's Scenery/NavData)");

    // Every airport a correction file names is replaced by what the file
    // says of it: its airports, or none where it makes the airport a
    // heliport, a seaplane base or one without land runways.
    std::vector<airport> corrected;
    std::set<std::string> idents;
    for (const std::string& path : dat_files(apt_dir)) {
        airport_data data = read_airports(path, summary, true);
        summary.inputs.push_back({"apt.dat correction", path, data.header});
        for (const auto& [ident, why] : data.left_out) {
            if (ident.empty()) continue;
            idents.insert(ident);
            summary.corrections_not_as_given.add(file_system::last_name(path) + ": " + ident +
                                                 (why == "no land runway" ? " has " : " is a ") +
                                                 why + " there: left out");
        }
        if (data.airports.empty() && data.left_out.empty())
            summary.corrections_not_as_given.add(file_system::last_name(path) + ": no airport of " +
                                                 named_airport(path) + " in it: not applied");
        for (airport& a : data.airports) {
            idents.insert(a.ident);
            corrected.push_back(std::move(a));
        }
    }
    remove_named(airports, idents, [](const airport& a) { return a.ident; });
    summary.airports_corrected += static_cast<long>(corrected.size());
    airports.insert(airports.end(), std::make_move_iterator(corrected.begin()),
                    std::make_move_iterator(corrected.end()));

    std::vector<localizer> localizers;
    for (const std::string& path : dat_files(nav_dir)) {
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
