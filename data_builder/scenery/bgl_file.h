// One BGL file of FS2004's or FSX's layout: its header, its section table,
// the subsection tables of the airport, VOR/ILS and NDB sections, and their
// records. Every offset, count and size is checked against the file and its
// section before it is followed; a file, subsection or record that fails is
// left out and listed with the file and the offset.
#pragma once

#include "scenery/bgl_records.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace data_builder::scenery {

inline constexpr std::uint32_t BGL_HEADER_SIZE = 0x38;
inline constexpr std::uint32_t SECTION_ENTRY_SIZE = 20;

// What a problem names: the file, the offset where its bytes begin, and why.
struct bgl_problem {
    std::uint64_t offset = 0;
    std::string reason;
};

enum class bgl_state {
    read,         // the layout of FS2004 or FSX: its records are in the contents
    other_format, // no header of those layouts: an older scenery format, or no BGL
    later_layout, // the header of those layouts, with the records of a later simulator
    broken,       // its tables run outside the file or do not add up
};

struct bgl_contents {
    bgl_state state = bgl_state::read;
    std::vector<scenery_airport> airports;
    std::vector<scenery_ils> ils;
    std::vector<scenery_station> stations;
    std::vector<bgl_problem> problems; // records and subsections left out, or why the file was
};

// Whether a file that begins with `start` (its first bytes: the header and
// the section table, or less) has a section the builder reads. Lets a reader
// pass over the many terrain and object files without reading them.
bool has_sections_to_read(std::string_view start, std::uint64_t file_size);

// The bytes needed before has_sections_to_read can answer for a file that
// begins with `header` (at least BGL_HEADER_SIZE bytes, else 0).
std::uint64_t section_table_end(std::string_view header);

bgl_contents read_bgl(std::string_view bytes);

} // namespace data_builder::scenery
