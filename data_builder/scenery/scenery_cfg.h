// SCENERY.CFG: the simulator's list of scenery areas. An INI text in the
// system's ANSI code page (Windows-1252 on the systems the simulator ran on):
// sections "[Area.NNN]" with Title, Local, Remote, Layer and Active, written
// by the simulator and by add-on installers alike, so with their quirks:
// blanks around "=", comment lines, any case, numbers missing or repeated.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace data_builder::scenery {

struct scenery_area {
    int number = 0;     // of [Area.NNN]
    std::string title;  // UTF-8
    std::string folder; // Local, or Remote where Local is empty; UTF-8, as written
    int layer = 0;
};

struct scenery_list {
    std::vector<scenery_area> areas; // the active ones, lowest layer first
    std::vector<std::string> notes;  // what was passed over, and why
};

// Windows-1252 text as UTF-8 (the five bytes that code page leaves
// undefined become U+FFFD).
std::string ansi_to_utf8(std::string_view text);

// The active areas of the file's text, ordered by Layer (areas of one layer
// in the file's order, each noted). An area without Layer takes its number;
// one without a folder, or inactive, is left out (the first noted by name).
scenery_list read_scenery_cfg(std::string_view text);

} // namespace data_builder::scenery
