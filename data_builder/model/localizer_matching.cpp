#include "model/localizer_matching.h"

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

std::string degrees_text(double degrees) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", degrees);
    return text;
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
           match_counts& summary) {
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
                                 const std::vector<localizer>& localizers, match_counts& summary) {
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

} // namespace data_builder
