#include "data_description.h"

#include <cmath>
#include <cstdio>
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

// "2026-12-21" of a decimal year as decimal_year makes it.
std::string date_of(double year) {
    const int whole = static_cast<int>(std::floor(year));
    const bool leap = (whole % 4 == 0 && whole % 100 != 0) || whole % 400 == 0;
    int day = static_cast<int>(std::lround((year - whole) * (leap ? 366 : 365))) + 1;
    const int lengths[12] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 0;
    while (month < 11 && day > lengths[month])
        day -= lengths[month++];
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", whole, month + 1, day);
    return text;
}

// Whether the main apt.dat and nav.dat both say they are under the GPL
// (correction files, which come with them, repeat no licence).
bool says_gpl(const build_summary& s) {
    int main_files = 0;
    for (const input_description& in : s.inputs) {
        if (in.role != "apt.dat" && in.role != "nav.dat") continue;
        if (in.header.version_line.find("GNU General Public License") == std::string::npos)
            return false;
        ++main_files;
    }
    return main_files == 2;
}

} // namespace

std::string data_description(const options& o, const build_summary& s) {
    std::ostringstream out;
    out << "The runway and navaid files beside this one (prwydata.txt, pnavdata.txt) were made\n"
           "by vostrel-data from the files below.\n\n";
    out << "Magnetic headings and computed courses: World Magnetic Model 2025 on "
        << (o.date.empty() ? date_of(o.year) : o.date) << ".\n";
    out << "Localizer courses: as published where the nav.dat (version 1150 or later) gives "
           "them,\nelse computed from the true bearing with that model.\n\n";
    print_summary(s, out);
    out << "\nLicence\n";
    if (says_gpl(s))
        out << "The input files are under the GNU General Public License, version 2 or later, "
               "as\ntheir headers below say; these files are derived from them and may be "
               "passed on\nonly under that licence.\n";
    else
        out << "These files are derived from the input files and carry their terms: see their\n"
               "headers below. A navigation-data subscription's data is for its subscriber.\n";
    out << "\nThe input files' version lines, as they give them:\n";
    for (const input_description& in : s.inputs)
        out << in.path << ":\n" << in.header.version_line << '\n';
    return with_crlf(out.str());
}

} // namespace data_builder
