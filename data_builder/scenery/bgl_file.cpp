#include "scenery/bgl_file.h"

namespace data_builder::scenery {

namespace {

constexpr std::uint32_t MAGIC_START = 0x19920201;   // bytes 01 02 92 19
constexpr std::uint32_t MAGIC_VERSION = 0x08051803; // bytes 03 18 05 08, at 0x10
constexpr std::uint32_t SECTION_AIRPORT = 0x03, SECTION_VOR_ILS = 0x13, SECTION_NDB = 0x17;
// An entry of a subsection table: its identifier, its record count, the
// offset of its records and their size in bytes.
constexpr std::uint32_t SUBSECTION_ENTRY_SIZE = 16;

bool read_section(std::uint32_t type) {
    return type == SECTION_AIRPORT || type == SECTION_VOR_ILS || type == SECTION_NDB;
}

// The subsection entries' size the section's second field gives (16 or 20).
std::uint32_t subsection_entry_size(std::uint32_t flags) {
    return ((flags & 0x10000) | 0x40000) >> 14;
}

class reader {
public:
    explicit reader(std::string_view bytes) : file_(bytes) {}

    bgl_contents run() {
        if (!header()) return std::move(out_);
        const std::uint32_t sections = file_.u32(0x14);
        for (std::uint32_t i = 0; i < sections && out_.state == bgl_state::read; ++i)
            section(BGL_HEADER_SIZE + std::uint64_t{i} * SECTION_ENTRY_SIZE);
        if (out_.state != bgl_state::read) {
            out_.airports.clear();
            out_.ils.clear();
            out_.stations.clear();
        }
        return std::move(out_);
    }

private:
    void fail(bgl_state state, std::uint64_t at, std::string reason) {
        out_.state = state;
        out_.problems.push_back({at, std::move(reason)});
    }
    void problem(std::uint64_t at, std::string reason) {
        out_.problems.push_back({at, std::move(reason)});
    }

    bool header() {
        if (!file_.holds(0, BGL_HEADER_SIZE) || file_.u32(0) != MAGIC_START ||
            file_.u32(0x10) != MAGIC_VERSION) {
            const bool started = file_.holds(0, 4) && file_.u32(0) == MAGIC_START;
            if (started)
                fail(bgl_state::broken, 0,
                     file_.holds(0, BGL_HEADER_SIZE)
                         ? "header of an unknown version"
                         : "cut short: " + std::to_string(file_.size()) +
                               " bytes, fewer than its header's " +
                               std::to_string(BGL_HEADER_SIZE));
            else
                fail(bgl_state::other_format, 0,
                     "not of FS2004's or FSX's layout: an older scenery format, or no BGL file");
            return false;
        }
        if (file_.u32(0x04) != BGL_HEADER_SIZE) {
            fail(bgl_state::later_layout, 0x04,
                 "a header of " + std::to_string(file_.u32(0x04)) +
                     " bytes: a later simulator's layout");
            return false;
        }
        const std::uint32_t sections = file_.u32(0x14);
        if (!file_.holds(BGL_HEADER_SIZE, std::uint64_t{sections} * SECTION_ENTRY_SIZE)) {
            fail(bgl_state::broken, 0x14,
                 std::to_string(sections) + " sections: their table runs past the end of the " +
                     std::to_string(file_.size()) + "-byte file");
            return false;
        }
        return true;
    }

    void section(std::uint64_t entry) {
        const std::uint32_t type = file_.u32(entry);
        if (!read_section(type)) return;
        const std::uint32_t entry_size = subsection_entry_size(file_.u32(entry + 4));
        const std::uint32_t count = file_.u32(entry + 8);
        const std::uint32_t table = file_.u32(entry + 12), table_size = file_.u32(entry + 16);
        if (entry_size != SUBSECTION_ENTRY_SIZE)
            return fail(bgl_state::later_layout, entry,
                        "section " + hex(type) + " with subsection entries of " +
                            std::to_string(entry_size) + " bytes: a later simulator's layout");
        if (std::uint64_t{count} * SUBSECTION_ENTRY_SIZE != table_size)
            return fail(bgl_state::broken, entry,
                        "section " + hex(type) + ": " + std::to_string(count) +
                            " subsections do not fill its table of " + std::to_string(table_size) +
                            " bytes");
        if (!file_.holds(table, table_size))
            return fail(bgl_state::broken, entry,
                        "section " + hex(type) + ": its subsection table at " + hex(table) +
                            " runs past the end of the file");
        for (std::uint32_t i = 0; i < count; ++i)
            subsection(type, table + std::uint64_t{i} * SUBSECTION_ENTRY_SIZE);
    }

    void subsection(std::uint32_t type, std::uint64_t entry) {
        const std::uint32_t records = file_.u32(entry + 4);
        const std::uint32_t at = file_.u32(entry + 8), size = file_.u32(entry + 12);
        if (!file_.holds(at, size))
            return fail(bgl_state::broken, entry,
                        "subsection of " + std::to_string(size) + " bytes at " + hex(at) +
                            " runs past the end of the file");
        // The records must fill the subsection exactly, in the number it
        // gives; until they are known to, none of them is used.
        std::vector<std::pair<std::uint64_t, std::uint32_t>> found;
        std::uint64_t next = at;
        const std::uint64_t end = std::uint64_t{at} + size;
        while (next < end) {
            if (end - next < RECORD_HEADER)
                return problem(next, "subsection left out: " + std::to_string(end - next) +
                                         " bytes left, fewer than a record's header");
            const std::uint32_t record_size = file_.u32(next + 2);
            if (record_size < RECORD_HEADER)
                return problem(next, "subsection left out: a record of size " +
                                         std::to_string(record_size) +
                                         ", smaller than its own header");
            if (record_size > end - next)
                return problem(next, "subsection left out: a record of " +
                                         std::to_string(record_size) +
                                         " bytes claims more than the " +
                                         std::to_string(end - next) + " its subsection has left");
            if (found.size() == records)
                return problem(next, "subsection left out: more records than the " +
                                         std::to_string(records) + " it gives");
            found.emplace_back(next, record_size);
            next += record_size;
        }
        if (found.size() != records)
            return problem(at, "subsection left out: " + std::to_string(found.size()) +
                                   " records where it gives " + std::to_string(records));
        for (const auto& [record, record_size] : found)
            if (!decode(type, record, record_size)) return;
    }

    // False when the record shows a later simulator's layout.
    bool decode(std::uint32_t type, std::uint64_t at, std::uint32_t size) {
        const std::uint16_t id = file_.u16(at);
        decoded_record result;
        if (type == SECTION_AIRPORT &&
            (id == record_id::AIRPORT_FS2004 || id == record_id::AIRPORT_FSX))
            result = decode_airport(file_, at, size);
        else if (type == SECTION_VOR_ILS && id == record_id::VOR_ILS)
            result = decode_vor_ils(file_, at, size);
        else if (type == SECTION_NDB && id == record_id::NDB)
            result = decode_ndb(file_, at, size);
        else {
            fail(bgl_state::later_layout, at,
                 "record " + hex(id) + " in section " + hex(type) + ": a later simulator's layout");
            return false;
        }
        if (auto* a = std::get_if<scenery_airport>(&result))
            out_.airports.push_back(std::move(*a));
        else if (auto* i = std::get_if<scenery_ils>(&result))
            out_.ils.push_back(std::move(*i));
        else if (auto* s = std::get_if<scenery_station>(&result))
            out_.stations.push_back(std::move(*s));
        else if (auto* why = std::get_if<std::string>(&result))
            problem(at, "record left out: " + *why);
        return true;
    }

    bgl_bytes file_;
    bgl_contents out_;
};

} // namespace

std::uint64_t section_table_end(std::string_view header) {
    bgl_bytes file(header);
    if (!file.holds(0, BGL_HEADER_SIZE)) return 0;
    return BGL_HEADER_SIZE + std::uint64_t{file.u32(0x14)} * SECTION_ENTRY_SIZE;
}

bool has_sections_to_read(std::string_view start, std::uint64_t file_size) {
    bgl_bytes file(start);
    // A file the reader would report (no header, a broken table) is read whole.
    if (!file.holds(0, BGL_HEADER_SIZE) || file.u32(0) != MAGIC_START) return true;
    const std::uint64_t end = section_table_end(start);
    if (end > file_size || !file.holds(0, end)) return true;
    for (std::uint64_t entry = BGL_HEADER_SIZE; entry < end; entry += SECTION_ENTRY_SIZE)
        if (read_section(file.u32(entry))) return true;
    return false;
}

bgl_contents read_bgl(std::string_view bytes) {
    return reader(bytes).run();
}

} // namespace data_builder::scenery
