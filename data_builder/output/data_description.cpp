#include "output/data_description.h"

#include <sstream>

namespace data_builder {

namespace {

std::string with_crlf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Whether the main apt.dat and nav.dat both say they are under the GPL
// (correction files, which come with them, repeat no licence).
bool says_gpl(const std::vector<input_description>& inputs) {
    int main_files = 0;
    for (const input_description& in : inputs) {
        if (in.role != "apt.dat" && in.role != "nav.dat") continue;
        if (in.header.version_line.find("GNU General Public License") == std::string::npos)
            return false;
        ++main_files;
    }
    return main_files == 2;
}

// The length of the UTF-8 sequence at `at`, or 0 where there is none.
std::size_t sequence_at(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    const std::size_t length = first < 0x80                    ? 1
                               : first >= 0xC2 && first < 0xE0 ? 2
                               : first >= 0xE0 && first < 0xF0 ? 3
                               : first >= 0xF0 && first < 0xF5 ? 4
                                                               : 0;
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    return length;
}

// The text as UTF-8: as it is when it is UTF-8, else read as Latin-1.
std::string as_utf8(const std::string& text) {
    bool valid = true;
    for (std::size_t at = 0; at < text.size() && valid;) {
        const std::size_t length = sequence_at(text, at);
        valid = length > 0;
        at += length;
    }
    if (valid) return text;
    std::string out;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

void print_settings(const std::vector<std::string>& settings, std::ostringstream& out) {
    out << "The options that shaped them:\n";
    for (const std::string& setting : settings)
        out << "    " << setting << '\n';
    out << '\n';
}

} // namespace

std::string data_description(const std::string& magnetic_day,
                             const std::vector<std::string>& settings,
                             const std::vector<input_description>& inputs,
                             const std::string& summary) {
    std::ostringstream out;
    out << "The runway and navaid files beside this one (prwydata.txt, pnavdata.txt) were made\n"
           "by vostrel-data from the files below.\n\n";
    out << "Magnetic headings and computed courses: World Magnetic Model 2025 on " << magnetic_day
        << ".\n";
    out << "Localizer courses: as published where the nav.dat (version 1150 or later) gives "
           "them,\nelse computed from the true bearing with that model.\n\n";
    print_settings(settings, out);
    out << summary;
    out << "\nLicence\n";
    if (says_gpl(inputs))
        out << "The input files are under the GNU General Public License, version 2 or later, "
               "as\ntheir headers below say; these files are derived from them and may be "
               "passed on\nonly under that licence.\n";
    else
        out << "These files are derived from the input files and carry their terms: see their\n"
               "headers below. A navigation-data subscription's data is for its subscriber.\n";
    out << "\nThe input files' version lines, as they give them:\n";
    for (const input_description& in : inputs)
        out << in.path << ":\n" << as_utf8(in.header.version_line) << '\n';
    return with_crlf(out.str());
}

std::string scenery_data_description(const std::vector<std::string>& settings,
                                     const std::string& summary) {
    std::ostringstream out;
    out << "The runway and navaid files beside this one (prwydata.txt, pnavdata.txt) were made\n"
           "by vostrel-data from the simulator's own scenery: the areas of SCENERY.CFG below.\n\n";
    out << "Magnetic headings and localizer courses: with the magnetic variation the scenery\n"
           "gives for each airport and each ILS, as the simulator's instruments show them.\n\n";
    print_settings(settings, out);
    out << summary;
    out << "\nLicence\n"
           "These files are derived from the scenery files of this simulator installation and\n"
           "carry their terms: they are for use with it.\n";
    return with_crlf(out.str());
}

} // namespace data_builder
