#include "builder.h"

#include "model/geodesy.h"
#include "model/localizer_matching.h"
#include "model/magnetic_model.h"
#include "model/runway_ends.h"
#include "output/navaid_file.h"
#include "output/runway_file.h"
#include "xplane/apt_reader.h"
#include "xplane/corrections.h"
#include "xplane/nav_reader.h"
#include "xplane/xplane_folder.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace data_builder {

namespace {

// In identifier order; of several airports with one identifier an open one
// stays before a closed one, then the first in the file, since the display
// reads only an identifier's first line.
void sort_and_drop_duplicates(std::vector<airport>& airports, build_summary& summary) {
    std::stable_sort(airports.begin(), airports.end(), [](const airport& a, const airport& b) {
        return std::tie(a.ident, a.closed) < std::tie(b.ident, b.closed);
    });
    std::vector<airport> kept;
    kept.reserve(airports.size());
    for (airport& a : airports) {
        if (kept.empty() || kept.back().ident != a.ident)
            kept.push_back(std::move(a));
        else if (a.closed && !kept.back().closed)
            summary.skip_airport("closed, its identifier an open airport's");
        else
            summary.skip_airport("duplicate identifier");
    }
    airports = std::move(kept);
}

geo_point reference_point(const airport& a) {
    std::vector<geo_point> ends;
    for (const runway& r : a.runways)
        for (const runway_end& e : r.ends)
            ends.push_back(e.threshold);
    return mean_point(ends);
}

// "data cycle 2013.10 is 13 years old: ...", once for each cycle more than a year old.
void warn_of_old_cycles(double today, build_summary& summary) {
    std::set<std::string> warned;
    for (const input_description& in : summary.inputs) {
        const double start = cycle_start_year(in.header.cycle);
        if (start < 0 || today - start <= 1 || !warned.insert(in.header.cycle).second) continue;
        const long years = static_cast<long>(today - start);
        summary.warnings.push_back("data cycle " + in.header.cycle + " is " +
                                   std::to_string(years) + (years == 1 ? " year" : " years") +
                                   " old: frequencies, runways and airports may have changed");
    }
}

} // namespace

world_files build_world(const build_request& request, build_summary& summary) {
    build_request o = request;
    if (!o.xplane_dir.empty()) {
        xplane_files found = find_xplane_files(o.xplane_dir);
        if (o.apt_path.empty()) o.apt_path = found.apt;
        if (o.nav_path.empty())
            o.nav_path = found.nav;
        else
            found.notes.clear(); // --nav names the navaids
        summary.notes = found.notes;
    }
    airport_data apt = read_airports(o.apt_path, summary);
    summary.inputs.push_back({"apt.dat", o.apt_path, apt.header});
    std::vector<airport>& airports = apt.airports;
    if (airports.empty())
        throw nothing_to_write(o.apt_path +
                               ": no land airport with a runway in it; is it an apt.dat?");
    navigation_data nav = read_navigation(o.nav_path, summary);
    summary.inputs.push_back({"nav.dat", o.nav_path, nav.header});
    if (nav.navaids.empty() && nav.localizers.empty())
        throw nothing_to_write(o.nav_path + ": no VOR, NDB or localizer in it; is it a nav.dat?");
    if (!o.corrections_dir.empty()) apply_corrections(o.corrections_dir, airports, nav, summary);
    warn_of_old_cycles(o.today, summary);

    sort_and_drop_duplicates(airports, summary);
    const magnetic_model& model = magnetic_model::wmm2025();
    for (airport& a : airports) {
        const geo_point centre = reference_point(a);
        const double height_km = a.elevation_ft * METRES_PER_FOOT / 1000;
        a.declination =
            model.field(centre.latitude, centre.longitude, height_km, o.year).declination;
        check_runway_ends(a, summary);
    }
    std::erase_if(airports, [&](const airport& a) {
        if (!a.runways.empty()) return false;
        summary.skip_airport("no runway whose designators fit its ends");
        return true;
    });
    const localizer_index localizers = match_localizers(airports, nav.localizers, summary);
    const navaid_grid grid(nav.navaids);

    world_files files;
    for (const airport& a : airports) {
        if (!o.only.empty() && o.only.count(a.ident) == 0) continue;
        const geo_point centre = reference_point(a);
        files.runways += runway_line(a, a.declination, localizers, summary);
        files.navaids +=
            navaid_lines(a.ident, grid.within(centre, o.radius_nm * METRES_PER_NM), summary);
        ++summary.airports_written;
    }
    for (const std::string& ident : o.only) {
        auto found =
            std::lower_bound(airports.begin(), airports.end(), ident,
                             [](const airport& a, const std::string& i) { return a.ident < i; });
        if (found == airports.end() || found->ident != ident) summary.not_found.push_back(ident);
    }
    if (summary.airports_written == 0)
        throw nothing_to_write(o.apt_path + ": none of the airports --only names is in it");
    return files;
}

} // namespace data_builder
