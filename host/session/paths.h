// Paths as session scripts write them: relative to a folder unless they are
// absolute in either the Linux or the Windows way.
#pragma once

#include <filesystem>
#include <string>

namespace host {

bool is_absolute_path(const std::string& path);
// `path` when absolute, otherwise `folder` + "/" + `path`.
std::string resolve_path(const std::string& folder, const std::string& path);
// Everything before the last separator ("." when there is none).
std::string folder_of(const std::string& path);
// The last component without its extension: "GAUGES/vostrel.gau" gives "vostrel".
std::string stem_of(const std::string& path);
// A script's path (UTF-8 bytes) for the file functions of the standard
// library, which on Windows would otherwise read it in the ANSI code page.
std::filesystem::path file_system_path(const std::string& path);

} // namespace host
