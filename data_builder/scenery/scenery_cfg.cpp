#include "scenery/scenery_cfg.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>

namespace data_builder::scenery {

std::string ansi_to_utf8(std::string_view text) {
    // 0x80 to 0x9F of Windows-1252; 0 where the code page defines nothing.
    static const char16_t HIGH[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        char32_t code = c;
        if (c >= 0x80 && c < 0xA0) code = HIGH[c - 0x80] ? HIGH[c - 0x80] : 0xFFFD;
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | code >> 6);
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | code >> 12);
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<int> whole_number(std::string_view s) {
    if (s.empty() || s.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

struct area_entry {
    int number = 0;
    std::string title, local, remote;
    std::optional<int> layer;
    bool active = false;
};

} // namespace

scenery_list read_scenery_cfg(std::string_view text) {
    std::vector<area_entry> entries;
    bool in_area = false;
    long line_number = 0;
    scenery_list list;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++line_number;
        if (line.empty() || line.front() == ';' || line.front() == '#' || line.substr(0, 2) == "//")
            continue;
        if (line.front() == '[') {
            const std::string name = lower(trimmed(line.substr(1, line.find(']') - 1)));
            in_area = name.compare(0, 5, "area.") == 0;
            if (!in_area) continue;
            auto number = whole_number(std::string_view(name).substr(5));
            if (!number) {
                list.notes.push_back("SCENERY.CFG line " + std::to_string(line_number) + ": [" +
                                     ansi_to_utf8(trimmed(line.substr(1, line.find(']') - 1))) +
                                     "] has no area number: passed over");
                in_area = false;
                continue;
            }
            entries.push_back({*number, {}, {}, {}, std::nullopt, false});
            continue;
        }
        if (!in_area) continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string key = lower(trimmed(line.substr(0, equals)));
        const std::string_view value = trimmed(line.substr(equals + 1));
        area_entry& area = entries.back();
        if (key == "title")
            area.title = ansi_to_utf8(value);
        else if (key == "local")
            area.local = ansi_to_utf8(value);
        else if (key == "remote")
            area.remote = ansi_to_utf8(value);
        else if (key == "layer")
            area.layer = whole_number(value);
        else if (key == "active")
            area.active = lower(value) == "true";
    }

    long inactive = 0;
    for (const area_entry& e : entries) {
        const std::string name =
            "Area." + std::to_string(e.number) + (e.title.empty() ? "" : " \"" + e.title + "\"");
        if (!e.active) {
            ++inactive;
            continue;
        }
        const std::string& folder = e.local.empty() ? e.remote : e.local;
        if (folder.empty()) {
            list.notes.push_back("SCENERY.CFG " + name +
                                 ": no folder (Local or Remote): passed over");
            continue;
        }
        list.areas.push_back({e.number, e.title, folder, e.layer.value_or(e.number)});
        if (!e.layer)
            list.notes.push_back("SCENERY.CFG " + name + ": no Layer; its area number " +
                                 std::to_string(e.number) + " taken");
    }
    if (inactive > 0)
        list.notes.push_back("SCENERY.CFG: " + std::to_string(inactive) +
                             (inactive == 1 ? " area" : " areas") + " not active: passed over");
    std::stable_sort(
        list.areas.begin(), list.areas.end(),
        [](const scenery_area& a, const scenery_area& b) { return a.layer < b.layer; });
    for (std::size_t i = 1; i < list.areas.size(); ++i)
        if (list.areas[i].layer == list.areas[i - 1].layer)
            list.notes.push_back("SCENERY.CFG: Area." + std::to_string(list.areas[i - 1].number) +
                                 " and Area." + std::to_string(list.areas[i].number) +
                                 " share layer " + std::to_string(list.areas[i].layer) +
                                 "; the later in the file taken as the higher");
    return list;
}

} // namespace data_builder::scenery
