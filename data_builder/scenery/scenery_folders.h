// Where an area's files are: its folder (relative to the simulator's root or
// absolute, with '\' or '/'), found without regard to case as Windows finds
// it, and the BGL files of its "scenery" subfolder.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace data_builder::scenery {

// `name` in `folder` as written, or else in another case; nothing when the
// folder has no such entry.
std::optional<std::string> find_entry(const std::string& folder, const std::string& name);

// The folder as it exists, or nothing when it does not.
std::optional<std::string> find_area_folder(const std::string& root, const std::string& folder);

// The paths of the *.bgl files (any case) in the area folder's "scenery"
// subfolder, in name order without regard to case; none when it has none.
std::vector<std::string> bgl_files_of(const std::string& area_folder);

} // namespace data_builder::scenery
