#include "runway_file.h"

#include "geodesy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace world_data {

std::string runway_end_key(std::string_view airport, std::string_view designator) {
    while (designator.size() > 1 && designator.front() == '0')
        designator.remove_prefix(1);
    std::string key(airport);
    key += ' ';
    key += designator;
    return key;
}

localizer_index match_localizers(const std::vector<airport>& airports,
                                 const std::vector<localizer>& localizers, build_summary& summary) {
    localizer_index index;
    for (const airport& a : airports)
        for (const runway& r : a.runways)
            for (const runway_end& e : r.ends)
                index.emplace(runway_end_key(a.ident, e.designator), nullptr);
    for (const localizer& l : localizers) {
        auto found = index.find(runway_end_key(l.airport, l.runway));
        if (found == index.end()) {
            ++summary.localizers_without_runway;
        } else if (found->second == nullptr) {
            found->second = &l;
        } else {
            ++summary.localizers_second_for_end;
            if (found->second->kind == localizer_kind::loc && l.kind == localizer_kind::ils)
                found->second = &l;
        }
    }
    return index;
}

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
};

end_field make_field(const runway_end& end, double true_heading, double length_m,
                     const localizer* loc, double declination) {
    char text[64];
    const int heading = whole_degrees(true_heading - declination);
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
                        build_summary& summary) {
    std::vector<end_field> fields;
    for (const runway& r : a.runways) {
        const geodesic_line line = inverse(r.ends[0].threshold, r.ends[1].threshold);
        for (int e = 0; e < 2; ++e) {
            auto found = localizers.find(runway_end_key(a.ident, r.ends[e].designator));
            const localizer* loc = found == localizers.end() ? nullptr : found->second;
            fields.push_back(make_field(r.ends[e], e == 0 ? line.azimuth_from : line.azimuth_to,
                                        line.metres, loc, declination));
            fields.back().position = fields.size();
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
    }
    summary.runway_ends += static_cast<long>(fields.size());
    out += "\r\n";
    return out;
}

} // namespace world_data
