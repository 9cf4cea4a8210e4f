// The command line:
//   vostrel-data (--apt FILE --nav FILE | --xplane DIR) --out ROOT [--corrections DIR]
//                [--radius NM] [--date YYYY-MM-DD] [--only IDENT,...]
#pragma once

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace data_builder {

struct options {
    std::string apt_path;
    std::string nav_path;
    std::string xplane_dir;      // an X-Plane 11 or 12 folder: apt and nav found in it
    std::string corrections_dir; // apt/*.dat and nav/*.dat replacing whole airports
    std::string out_root;
    double radius_nm = 30;
    double year = 0;            // decimal year of --date, or of today
    std::string date;           // --date as given; empty for today
    double today = 0;           // decimal year, for the age of the data cycles
    std::set<std::string> only; // upper case; empty: every airport
    bool help = false;
};

// A command line that cannot be run; its text says why.
struct usage_error : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

extern const char* const USAGE;

// `today` is the decimal year used without --date. Throws usage_error.
options parse_options(const std::vector<std::string>& args, double today);

// The decimal year of "YYYY-MM-DD" within the magnetic model's validity;
// throws usage_error for anything else.
double parse_date(const std::string& text);

} // namespace data_builder
