// The folder --out names must be the simulator's own: the one that holds its
// program or its GAUGES folder, where the display looks for ROOT/vostrel.
// Anything else (a mistyped name, the vostrel or GAUGES folder itself, a
// folder that is not there) would be written and never read, so it is
// refused with the folder meant.
#pragma once

#include "system/build_error.h"

#include <string>

namespace data_builder {

// The simulator's program, whose folder is the simulator's root.
inline constexpr const char* SIMULATOR_PROGRAM = "fs9.exe";

// --out names no simulator's folder; the text says which one was meant.
struct not_the_simulator_folder : build_error {
    using build_error::build_error;
};

// Whether `folder` holds the simulator's program or a GAUGES folder (names
// in any case, as Windows takes them).
bool is_simulator_folder(const std::string& folder);

// Throws not_the_simulator_folder unless `root` is a simulator's folder.
void check_simulator_folder(const std::string& root);

} // namespace data_builder
