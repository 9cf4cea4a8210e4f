#include "model/localizer_matching.h"

#include "model/geodesy.h"
#include "model/localizer_consistency.h"
#include "model/localizer_siting.h"

#include <cstdio>
#include <string_view>
#include <tuple>

namespace data_builder {

namespace {

// "KSFO 28R IGWQ 111.70", as the summary lists a localizer.
std::string describe(const localizer& l) {
    return l.airport + ' ' + l.runway + ' ' + l.ident + ' ' + megahertz_text(l.frequency);
}

// Lower ranks serve an end first.
auto rank(const end_match& m) {
    return std::make_tuple(m.bearing_course, m.degrees_off > MAX_DEGREES_OFF_ALIGNED, m.by_position,
                           m.loc->kind != localizer_kind::ils);
}

void offer(end_match& slot, const end_match& candidate, match_counts& summary) {
    if (slot.loc == nullptr) {
        slot = candidate;
        return;
    }
    ++summary.localizers_second_for_end;
    if (rank(candidate) < rank(slot)) slot = candidate;
}

// The airports a localizer's airport column may name: the one of that
// identifier, and the one whose row 1 gave it before `1302 icao_code`.
class airport_names {
public:
    explicit airport_names(const std::vector<airport>& airports) {
        for (const airport& a : airports) {
            by_ident_.emplace(a.ident, &a);
            if (!a.file_ident.empty()) by_file_ident_.emplace(a.file_ident, &a);
        }
    }

    std::vector<const airport*> named(std::string_view ident) const {
        std::vector<const airport*> found;
        if (auto i = by_ident_.find(ident); i != by_ident_.end()) found.push_back(i->second);
        if (auto f = by_file_ident_.find(ident); f != by_file_ident_.end())
            if (found.empty() || found.front() != f->second) found.push_back(f->second);
        return found;
    }

private:
    std::unordered_map<std::string_view, const airport*> by_ident_, by_file_ident_;
};

// Of the airports an identifier names, the one whose end the antenna fits
// best; the first when it fits none.
std::pair<const airport*, siting_result> site_among(const std::vector<const airport*>& named,
                                                    const localizer& l) {
    std::pair<const airport*, siting_result> best{nullptr, {}};
    for (const airport* a : named) {
        siting_result s = site_localizer(*a, {l.antenna, l.true_bearing, l.runway});
        const bool better = s.end != nullptr && (best.second.end == nullptr ||
                                                 s.place.course_from_threshold_m <
                                                     best.second.place.course_from_threshold_m);
        if (best.first == nullptr || better) best = {a, std::move(s)};
    }
    return best;
}

} // namespace

localizer_index match_localizers(const std::vector<airport>& airports,
                                 const std::vector<localizer>& localizers, match_counts& summary) {
    localizer_index index;
    const airport_names names(airports);
    for (const localizer& l : localizers) {
        const std::vector<const airport*> named = names.named(l.airport);
        if (named.empty()) {
            summary.localizers_without_runway.add(describe(l) + ": no such airport");
            continue;
        }
        const auto [at, siting] = site_among(named, l);
        const bool opposes = bearing_opposes_designator(l.runway, l.true_bearing, at->declination);
        const std::string against_designator =
            "bearing " + degrees_text(l.true_bearing) + " against designator " + l.runway;
        if (siting.end == nullptr) {
            if (opposes)
                summary.localizers_contradicting.add(describe(l) + ": " + against_designator +
                                                     "; left out");
            else if (siting.back_course)
                summary.localizers_back_course.add(describe(l) + ": " + siting.why_not);
            else if (siting.misaligned)
                summary.localizers_misaligned.add(describe(l) + ": " + siting.why_not);
            else
                summary.localizers_without_runway.add(describe(l) + ": " + siting.why_not);
            continue;
        }
        // "08T": courses there are true.
        const double declination = siting.end->designator.back() == 'T' ? 0 : at->declination;
        const bool course_off =
            l.magnetic_course &&
            course_contradicts_bearing(*l.magnetic_course, l.true_bearing, declination);
        if (course_off || opposes) {
            const std::string why =
                course_off ? "course " + std::to_string(static_cast<int>(*l.magnetic_course)) +
                                 " against bearing " + degrees_text(l.true_bearing)
                           : against_designator;
            summary.localizers_contradicting.add(describe(l) + ": " + why + "; on " +
                                                 siting.end->designator +
                                                 " with the bearing's course");
        }
        offer(index[siting.end],
              {siting.end, &l, siting.place.degrees_off, !siting.named, course_off || opposes},
              summary);
    }
    return index;
}

} // namespace data_builder
