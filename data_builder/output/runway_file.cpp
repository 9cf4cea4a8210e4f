#include "output/runway_file.h"

#include "model/geodesy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace data_builder {

int whole_degrees(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d < 0) d += 360;
    long whole = std::lround(d);
    return whole == 0 ? 360 : static_cast<int>(whole);
}

namespace {

struct end_field {
    std::string text;
    int rank = 0; // 0 ILS, 1 LOC, 2 VIS: the order in which a full line keeps ends
    double length_m = 0;
    std::size_t position = 0; // in file order
    bool true_referenced = false;
    std::string by_bearing; // how a localizer found a renumbered end, as the summary lists it
};

end_field make_field(const runway_end& end, double length_m, const localizer* loc,
                     double declination) {
    char text[64];
    const int heading = whole_degrees(end.true_heading - declination);
    const long length_ft = std::lround(length_m / METRES_PER_FOOT);
    end_field f;
    f.length_m = length_m;
    if (loc == nullptr) {
        // The trailing underscore empties the frequency: without it the
        // reader would carry over the frequency of the field before.
        std::snprintf(text, sizeof text, "%s_VIS_%03d_%ld_", end.designator.c_str(), heading,
                      length_ft);
        f.rank = 2;
    } else {
        const bool ils = loc->kind == localizer_kind::ils;
        const double course =
            loc->magnetic_course ? *loc->magnetic_course : loc->true_bearing - declination;
        std::snprintf(text, sizeof text, "%s_%s_%03d_%ld_%s_%03d", end.designator.c_str(),
                      ils ? "ILS" : "LOC", heading, length_ft,
                      megahertz_text(loc->frequency).c_str(), whole_degrees(course));
        f.rank = ils ? 0 : 1;
    }
    f.text = text;
    return f;
}

} // namespace

std::string runway_line(const airport& a, double declination, const localizer_index& localizers,
                        line_counts& summary) {
    std::vector<end_field> fields;
    for (const runway& r : a.runways) {
        for (const runway_end& e : r.ends) {
            auto found = localizers.find(runway_end_key(a.ident, e.designator));
            const end_match* match = found == localizers.end() ? nullptr : &found->second;
            const localizer* loc = match == nullptr ? nullptr : match->loc;
            // "08T": the charts there give true headings and courses.
            const bool true_referenced = e.designator.back() == 'T';
            fields.push_back(make_field(e, r.length_m, loc, true_referenced ? 0.0 : declination));
            fields.back().position = fields.size();
            fields.back().true_referenced = true_referenced;
            if (loc != nullptr && match->by_bearing)
                fields.back().by_bearing = a.ident + ' ' + e.designator + " took " + loc->ident +
                                           " of " + loc->runway + " (" +
                                           degrees_text(match->degrees_off) + " degrees off)";
        }
    }
    if (fields.size() > MAX_RUNWAY_FIELDS) {
        std::stable_sort(fields.begin(), fields.end(), [](const end_field& x, const end_field& y) {
            return x.rank != y.rank ? x.rank < y.rank : x.length_m > y.length_m;
        });
        summary.ends_over_limit += static_cast<long>(fields.size()) - MAX_RUNWAY_FIELDS;
        fields.resize(MAX_RUNWAY_FIELDS);
        std::sort(fields.begin(), fields.end(),
                  [](const end_field& x, const end_field& y) { return x.position < y.position; });
    }

    std::string out = a.ident;
    out += ' ';
    out += a.region.empty() ? "-" : a.region;
    out += ' ';
    out += std::to_string(std::lround(a.elevation_ft));
    for (const end_field& f : fields) {
        out += ' ';
        out += f.text;
        summary.ils_matched += f.rank == 0;
        summary.loc_matched += f.rank == 1;
        summary.true_heading_ends += f.true_referenced;
        if (!f.by_bearing.empty())
            summary.localizers_by_bearing.add(f.by_bearing);
        else if (f.rank < 2)
            ++summary.localizers_by_designator;
    }
    summary.runway_ends += static_cast<long>(fields.size());
    out += "\r\n";
    return out;
}

} // namespace data_builder
