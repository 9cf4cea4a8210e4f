// The command line:
//   vostrel-data (--apt FILE --nav FILE | --xplane DIR) --out ROOT [--corrections DIR]
//                [--radius NM] [--date YYYY-MM-DD] [--only IDENT,...]
#pragma once

#include "builder.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace data_builder {

// What the build takes (its `year` that of --date, or of today), and where
// the files go.
struct options : build_request {
    std::string out_root;
    std::string date; // --date as given; empty for today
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
