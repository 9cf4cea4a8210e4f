#include "output/runway_file.h"

#include "model/geodesy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace data_builder {

namespace {

// The longest line: identifier, region code, elevation, 20 fields, CR LF.
constexpr std::size_t ELEVATION_LENGTH = 5; // "-2000", "30000"
constexpr std::size_t REGION_LENGTH = 2;
static_assert(MAX_IDENT_LENGTH + 1 + REGION_LENGTH + 1 + ELEVATION_LENGTH +
                  MAX_RUNWAY_FIELDS * (1 + MAX_RUNWAY_FIELD_LENGTH) + 2 <
              MAX_RUNWAY_LINE_LENGTH);
// A field: DESIGNATOR_LABEL_HEADING_LENGTH_FREQUENCY_COURSE, at most
// 3_3_3_5_6_3 (a runway of at most 30 km is 5 digits of feet).
static_assert(3 + 1 + 3 + 1 + 3 + 1 + 5 + 1 + 6 + 1 + 3 <= MAX_RUNWAY_FIELD_LENGTH);

} // namespace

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
    std::string by_position; // how a localizer found a renumbered end, as the summary lists it
    std::string course_360;  // a published course of 360, as the summary lists it
};

end_field make_field(const runway_end& end, double length_m, const end_match* match,
                     double declination) {
    const localizer* loc = match == nullptr ? nullptr : match->loc;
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
        // A row that contradicts itself has its bearing's course.
        const bool published = loc->magnetic_course && !match->bearing_course;
        const double course = published ? *loc->magnetic_course : loc->true_bearing - declination;
        if (published && whole_degrees(course) == 360)
            f.course_360 = end.designator + ' ' + loc->ident + ' ' + megahertz_text(loc->frequency);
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
            auto found = localizers.find(&e);
            const end_match* match = found == localizers.end() ? nullptr : &found->second;
            // "08T": the charts there give true headings and courses.
            const bool true_referenced = e.designator.back() == 'T';
            fields.push_back(make_field(e, r.length_m, match, true_referenced ? 0.0 : declination));
            fields.back().position = fields.size();
            fields.back().true_referenced = true_referenced;
            if (match != nullptr && match->by_position)
                fields.back().by_position = a.ident + ' ' + e.designator + " took " +
                                            match->loc->ident + " of " + match->loc->runway + " (" +
                                            degrees_text(match->degrees_off) + " degrees off)";
            if (!fields.back().course_360.empty())
                fields.back().course_360 = a.ident + ' ' + fields.back().course_360;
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
        if (!f.by_position.empty())
            summary.localizers_by_position.add(f.by_position);
        else if (f.rank < 2)
            ++summary.localizers_by_designator;
        if (!f.course_360.empty()) summary.published_courses_of_360.add(f.course_360);
    }
    summary.runway_ends += static_cast<long>(fields.size());
    out += "\r\n";
    summary.longest_runway_line = std::max(summary.longest_runway_line, out.size());
    return out;
}

} // namespace data_builder
