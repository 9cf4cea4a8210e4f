#include "output/simulator_folder.h"

#include "system/fields.h"
#include "system/file_system.h"

#include <algorithm>
#include <vector>

namespace data_builder {

namespace fs = file_system;

namespace {

bool same_name(const std::string& a, const std::string& b) {
    return to_upper(a) == to_upper(b);
}

// The entry of `folder` whose name is `name` in any case, or "".
std::string entry_named(const std::string& folder, const std::string& name) {
    for (const std::string& entry : fs::names_in(folder))
        if (same_name(entry, name)) return fs::path_in(folder, entry);
    return "";
}

// Edits (insertions, removals, changes) from one name to the other, in any case.
std::size_t distance(const std::string& a, const std::string& b) {
    const std::string x = to_upper(a), y = to_upper(b);
    std::vector<std::size_t> row(y.size() + 1);
    for (std::size_t j = 0; j <= y.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= x.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= y.size(); ++j) {
            const std::size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[y.size()];
}

// Of the simulator's folders among `candidates`, the one nearest in name to
// `name`; "" when there is none.
std::string nearest_simulator_folder(const std::vector<std::string>& candidates,
                                     const std::string& name) {
    std::string best;
    std::size_t best_distance = 0;
    for (const std::string& candidate : candidates) {
        if (!is_simulator_folder(candidate)) continue;
        const std::size_t d = distance(fs::last_name(candidate), name);
        if (best.empty() || d < best_distance) {
            best = candidate;
            best_distance = d;
        }
    }
    return best;
}

std::vector<std::string> folders_in(const std::string& folder) {
    std::vector<std::string> folders;
    if (folder.empty() || fs::kind_of(folder) != fs::entry_kind::folder) return folders;
    for (const std::string& name : fs::names_in(folder)) {
        const std::string path = fs::path_in(folder, name);
        if (fs::kind_of(path) == fs::entry_kind::folder) folders.push_back(path);
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

[[noreturn]] void refuse(const std::string& why, const std::string& meant) {
    std::string text = "--out: " + why;
    if (!meant.empty()) text += ": did you mean " + meant + "?";
    throw not_the_simulator_folder(text + " (--new-root DIR writes into any folder)");
}

} // namespace

bool is_simulator_folder(const std::string& folder) {
    if (fs::kind_of(folder) != fs::entry_kind::folder) return false;
    const std::string program = entry_named(folder, SIMULATOR_PROGRAM);
    const std::string gauges = entry_named(folder, "GAUGES");
    return (!program.empty() && fs::kind_of(program) == fs::entry_kind::file) ||
           (!gauges.empty() && fs::kind_of(gauges) == fs::entry_kind::folder);
}

void check_simulator_folder(const std::string& given) {
    const std::string root = fs::without_trailing_separators(given);
    if (is_simulator_folder(root)) return;
    const std::string name = fs::last_name(root);
    const std::string above = fs::folder_above(root);
    const std::vector<std::string> beside = folders_in(above.empty() ? "." : above);
    if (same_name(name, "vostrel") || same_name(name, "GAUGES")) {
        const std::string meant = !above.empty() && is_simulator_folder(above) ? above : "";
        refuse(root + " is the simulator's " + name +
                   " folder, not the simulator's own (the data goes into its vostrel folder)",
               meant);
    }
    if (fs::kind_of(root) == fs::entry_kind::missing)
        refuse(root + " is no folder", nearest_simulator_folder(beside, name));
    std::vector<std::string> candidates = folders_in(root);
    candidates.insert(candidates.end(), beside.begin(), beside.end());
    refuse(root + " holds neither " + SIMULATOR_PROGRAM +
               " nor a GAUGES folder, so the simulator would never read what is written there",
           nearest_simulator_folder(candidates, name));
}

} // namespace data_builder
