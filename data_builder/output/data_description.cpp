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

} // namespace

std::string data_description(const std::string& magnetic_day,
                             const std::vector<input_description>& inputs,
                             const std::string& summary) {
    std::ostringstream out;
    out << "The runway and navaid files beside this one (prwydata.txt, pnavdata.txt) were made\n"
           "by vostrel-data from the files below.\n\n";
    out << "Magnetic headings and computed courses: World Magnetic Model 2025 on " << magnetic_day
        << ".\n";
    out << "Localizer courses: as published where the nav.dat (version 1150 or later) gives "
           "them,\nelse computed from the true bearing with that model.\n\n";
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
        out << in.path << ":\n" << in.header.version_line << '\n';
    return with_crlf(out.str());
}

} // namespace data_builder
