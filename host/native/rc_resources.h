// Native modules carry no PE resources: the build puts each module's
// resource script and the bitmaps it names in NAME.resources/ beside the
// module, and the host reads bitmap sizes from there.
#pragma once

#include "panel.h"

#include <map>
#include <optional>
#include <string>

namespace host {

// Resource id -> bitmap file, from a resource script's `ID BITMAP "FILE"`
// lines (ids as numbers or as names #defined in the script itself).
std::map<ID32, std::string> read_bitmap_resources(const std::string& rc_path);

// Width and height from a BMP file's header.
std::optional<PIXPOINT> read_bmp_size(const std::string& bmp_path);

} // namespace host
