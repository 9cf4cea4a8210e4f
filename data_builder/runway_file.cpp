#include "runway_file.h"

#include "geodesy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <unordered_map>

namespace data_builder {

std::string runway_end_key(std::string_view airport, std::string_view designator) {
    while (designator.size() > 1 && designator.front() == '0')
        designator.remove_prefix(1);
    std::string key(airport);
    key += ' ';
    key += designator;
    return key;
}

double degrees_between(double a, double b) {
    double d = std::fmod(std::abs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

namespace {

// "KSFO 28R IGWQ 111.70", as the summary lists a localizer.
std::string describe(const localizer& l) {
    return l.airport + ' ' + l.runway + ' ' + l.ident + ' ' + megahertz_text(l.frequency);
}

std::string degrees_text(double degrees) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", degrees);
    return text;
}

// The side of parallel runways: 'L', 'C', 'R', or 0 for none.
char side(std::string_view designator) {
    std::size_t at = designator.find_first_of("LCR");
    return at == std::string_view::npos ? 0 : designator[at];
}

// Lower ranks serve an end first.
auto rank(const end_match& m) {
    return std::make_tuple(m.degrees_off > MAX_DEGREES_OFF_ALIGNED, m.by_bearing,
                           m.loc->kind != localizer_kind::ils);
}

void offer(end_match& slot, const localizer& l, double off, bool by_bearing,
           build_summary& summary) {
    end_match candidate{slot.end, &l, off, by_bearing};
    if (slot.loc == nullptr) {
        slot = candidate;
        return;
    }
    ++summary.localizers_second_for_end;
    if (rank(candidate) < rank(slot)) slot = candidate;
}

} // namespace

localizer_index match_localizers(const std::vector<airport>& airports,
                                 const std::vector<localizer>& localizers, build_summary& summary) {
    localizer_index index;
    std::unordered_map<std::string_view, const airport*> by_ident, by_file_ident;
    for (const airport& a : airports) {
        by_ident.emplace(a.ident, &a);
        if (!a.file_ident.empty()) by_file_ident.emplace(a.file_ident, &a);
        for (const runway& r : a.runways)
            for (const runway_end& e : r.ends)
                index.emplace(runway_end_key(a.ident, e.designator), end_match{&e});
    }
    for (const localizer& l : localizers) {
        const airport* named = nullptr;
        if (auto i = by_ident.find(l.airport); i != by_ident.end())
            named = i->second;
        else if (auto f = by_file_ident.find(l.airport); f != by_file_ident.end())
            named = f->second;
        if (named == nullptr) {
            summary.localizers_without_runway.add(describe(l) + ": no such airport");
            continue;
        }
        const airport& a = *named;
        auto found = index.find(runway_end_key(a.ident, l.runway));
        if (found != index.end()) {
            const double off = degrees_between(found->second.end->true_heading, l.true_bearing);
            if (off > MAX_DEGREES_OFF_NAMED_END)
                summary.localizers_misaligned.add(describe(l) + ": bearing " +
                                                  degrees_text(l.true_bearing) + ", runway " +
                                                  degrees_text(found->second.end->true_heading));
            else
                offer(found->second, l, off, false, summary);
            continue;
        }
        // A runway renumbered since: the one end of the same side along the bearing.
        const runway_end* along = nullptr;
        double along_off = 0;
        int candidates = 0;
        for (const runway& r : a.runways)
            for (const runway_end& e : r.ends) {
                const double off = degrees_between(e.true_heading, l.true_bearing);
                if (off <= MAX_DEGREES_OFF_BY_BEARING && side(e.designator) == side(l.runway)) {
                    ++candidates;
                    along = &e;
                    along_off = off;
                }
            }
        if (candidates == 1)
            offer(index[runway_end_key(a.ident, along->designator)], l, along_off, true, summary);
        else
            summary.localizers_without_runway.add(
                describe(l) + (candidates == 0 ? ": no end of that designator or heading"
                                               : ": two ends of that heading"));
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
                        build_summary& summary) {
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
