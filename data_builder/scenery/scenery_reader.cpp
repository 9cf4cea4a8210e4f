#include "scenery/scenery_reader.h"

#include "scenery/bgl_bytes.h"
#include "scenery/scenery_cfg.h"
#include "scenery/scenery_folders.h"
#include "system/build_error.h"
#include "system/file_system.h"

namespace data_builder::scenery {

namespace fs = data_builder::file_system;

namespace {

constexpr std::uint64_t MAX_CFG_BYTES = 16u << 20;

// Reads on until `bytes` holds `total` bytes or the file ends.
void read_to(fs::input& in, std::string& bytes, std::uint64_t total) {
    while (bytes.size() < total) {
        const std::size_t before = bytes.size();
        bytes.resize(static_cast<std::size_t>(total));
        const std::size_t got = in.read(bytes.data() + before, bytes.size() - before);
        bytes.resize(before + got);
        if (got == 0) break;
    }
}

std::string find_cfg(const std::string& root) {
    if (fs::kind_of(root) != fs::entry_kind::folder)
        throw build_error(root + ": no such folder (the simulator's folder, with SCENERY.CFG)");
    auto cfg = find_entry(root, "SCENERY.CFG");
    if (!cfg || fs::kind_of(*cfg) != fs::entry_kind::file)
        throw build_error(root + ": no SCENERY.CFG in it; is it the simulator's folder?");
    return *cfg;
}

} // namespace

bgl_contents read_bgl_file(const std::string& path, bool& has_facilities) {
    fs::input in(path);
    std::string bytes;
    read_to(in, bytes, BGL_HEADER_SIZE);
    has_facilities = true;
    const std::uint64_t table_end = section_table_end(bytes);
    if (table_end == 0 || table_end > static_cast<std::uint64_t>(in.size()))
        return read_bgl(bytes); // says why: no header, or a table past the end
    read_to(in, bytes, table_end);
    if (!has_sections_to_read(bytes, static_cast<std::uint64_t>(in.size()))) {
        has_facilities = false;
        return {};
    }
    if (static_cast<std::uint64_t>(in.size()) > MAX_BGL_BYTES) {
        bgl_contents too_large;
        too_large.state = bgl_state::broken;
        too_large.problems.push_back({0, std::to_string(in.size()) +
                                             " bytes: larger than any airport or navaid file (" +
                                             std::to_string(MAX_BGL_BYTES) + ")"});
        return too_large;
    }
    read_to(in, bytes, static_cast<std::uint64_t>(in.size()));
    return read_bgl(bytes);
}

scenery_world read_scenery(const std::string& root, scenery_report& report) {
    report.cfg_path = find_cfg(root);
    std::string text;
    {
        fs::input in(report.cfg_path);
        if (static_cast<std::uint64_t>(in.size()) > MAX_CFG_BYTES)
            throw build_error(report.cfg_path + ": larger than any SCENERY.CFG (" +
                              std::to_string(in.size()) + " bytes)");
        read_to(in, text, static_cast<std::uint64_t>(in.size()));
    }
    scenery_list list = read_scenery_cfg(text);
    report.notes = list.notes;
    if (list.areas.empty()) throw build_error(report.cfg_path + ": no active scenery area in it");

    std::vector<layered_file> files;
    for (const scenery_area& area : list.areas) {
        area_summary summary{area.number, area.title, area.folder, area.layer};
        const std::size_t index = report.areas.size();
        auto folder = find_area_folder(root, area.folder);
        summary.found = folder.has_value();
        if (!folder)
            report.notes.push_back("Area." + std::to_string(area.number) + " \"" + area.title +
                                   "\": its folder " + area.folder + " does not exist");
        report.areas.push_back(summary);
        if (!folder) continue;
        for (const std::string& path : bgl_files_of(*folder)) {
            bool has_facilities = true;
            bgl_contents contents = read_bgl_file(path, has_facilities);
            if (!has_facilities) {
                ++report.files_without_facilities;
                continue;
            }
            if (contents.state == bgl_state::other_format ||
                contents.state == bgl_state::later_layout) {
                report.files_not_read.add(path + ": " + contents.problems.back().reason);
                continue;
            }
            for (const bgl_problem& p : contents.problems)
                report.problems.add(path + " at " + hex(p.offset) + ": " +
                                    (contents.state == bgl_state::broken ? "file left out: " : "") +
                                    p.reason);
            if (contents.state != bgl_state::read) continue;
            ++report.files_read;
            ++report.areas[index].files;
            files.push_back({index, std::move(contents)});
        }
    }
    return apply_layers(files, report);
}

} // namespace data_builder::scenery
