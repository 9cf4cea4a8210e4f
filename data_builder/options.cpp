#include "options.h"

#include "model/calendar.h"
#include "model/magnetic_model.h"
#include "system/fields.h"

namespace data_builder {

const char* const USAGE =
    "usage: vostrel-data (--apt FILE --nav FILE | --xplane DIR) --out ROOT [--corrections DIR]\n"
    "                    [--radius NM] [--date YYYY-MM-DD] [--only IDENT,...]\n"
    "Writes ROOT/vostrel/prwydata.txt, pnavdata.txt and DATA.txt from apt.dat and nav.dat\n"
    "(plain or gzip). --xplane: the apt.dat and earth_nav.dat of an X-Plane 11 or 12 folder\n"
    "(Custom Data/earth_nav.dat first); --corrections: a folder whose apt/*.dat and nav/*.dat\n"
    "replace whole airports; --radius: navaids listed within NM nautical miles of an airport\n"
    "(default 30; more than 0, at most 300); --date: the day of the magnetic variation (default\n"
    "today, 2025-01-01 to 2029-12-31); --only: just these airports.\n";

namespace {
std::set<std::string> parse_idents(const std::string& text) {
    std::set<std::string> idents;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        std::string ident = text.substr(start, comma - start);
        if (!is_letters_and_digits(ident))
            throw usage_error("--only: \"" + ident + "\" is no airport identifier");
        idents.insert(to_upper(ident));
        start = comma + 1;
    }
    return idents;
}
} // namespace

double parse_date(const std::string& text) {
    const std::optional<calendar_date> date = parse_date_text(text);
    if (!date) throw usage_error("--date: \"" + text + "\" is no date of the form YYYY-MM-DD");
    double decimal = decimal_year(date->year, date->month, date->day);
    if (decimal < magnetic_model::EPOCH || decimal >= magnetic_model::VALID_UNTIL)
        throw usage_error("the date " + text +
                          " lies outside the World Magnetic Model 2025, which is valid from "
                          "2025-01-01 to 2029-12-31");
    return decimal;
}

options parse_options(const std::vector<std::string>& args, double today) {
    options o;
    o.year = today;
    o.today = today;
    bool dated = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--help" || name == "-h") {
            o.help = true;
            return o;
        }
        if (i + 1 == args.size()) throw usage_error(name + ": unknown option or missing value");
        const std::string& value = args[++i];
        if (name == "--apt") {
            o.apt_path = value;
        } else if (name == "--nav") {
            o.nav_path = value;
        } else if (name == "--xplane") {
            o.xplane_dir = value;
        } else if (name == "--corrections") {
            o.corrections_dir = value;
        } else if (name == "--out") {
            o.out_root = value;
        } else if (name == "--radius") {
            auto nm = to_number(value);
            if (!nm || !(*nm > 0 && *nm <= 300))
                throw usage_error("--radius: \"" + value +
                                  "\" is no distance of more than 0 and at most 300 NM");
            o.radius_nm = *nm;
        } else if (name == "--date") {
            o.year = parse_date(value);
            o.date = value;
            dated = true;
        } else if (name == "--only") {
            o.only = parse_idents(value);
        } else {
            throw usage_error(name + ": unknown option");
        }
    }
    if ((o.xplane_dir.empty() && (o.apt_path.empty() || o.nav_path.empty())) || o.out_root.empty())
        throw usage_error("--apt and --nav (or --xplane), and --out are required");
    if (!dated && (o.year < magnetic_model::EPOCH || o.year >= magnetic_model::VALID_UNTIL))
        throw usage_error("today lies outside the World Magnetic Model 2025 (2025-01-01 to "
                          "2029-12-31): give --date");
    return o;
}

} // namespace data_builder
