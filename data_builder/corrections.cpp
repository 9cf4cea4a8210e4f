#include "corrections.h"

#include "apt_reader.h"
#include "input_file.h"
#include "nav_reader.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

namespace world_data {

namespace {

std::vector<std::string> dat_files(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) return files;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) throw build_error(folder.string() + ": " + error.message());
    for (const auto& entry : entries)
        if (entry.path().extension() == ".dat") files.push_back(entry.path().string());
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
                       build_summary& summary) {
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error))
        throw build_error(dir + ": no such folder (--corrections)");
    const std::filesystem::path root(dir);

    std::vector<airport> corrected;
    for (const std::string& path : dat_files(root / "apt")) {
        airport_data data = read_airports(path, summary);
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
    for (const std::string& path : dat_files(root / "nav")) {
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

} // namespace world_data
