#include "scenery/localizer_ties.h"

#include "model/geodesy.h"
#include "model/runway_designator.h"

#include <algorithm>

namespace data_builder::scenery {

localizer_index tied_localizers(const std::vector<airport>& airports,
                                const std::vector<localizer>& localizers, match_counts& summary) {
    localizer_index index;
    for (const localizer& l : localizers) {
        auto a = std::lower_bound(
            airports.begin(), airports.end(), l.airport,
            [](const airport& x, const std::string& ident) { return x.ident < ident; });
        const runway_end* end = nullptr;
        if (a != airports.end() && a->ident == l.airport)
            for (const runway& r : a->runways)
                for (const runway_end& e : r.ends)
                    if (same_designator(e.designator, l.runway)) end = &e;
        if (end == nullptr) {
            summary.localizers_without_runway.add(l.airport + ' ' + l.runway + ' ' + l.ident + ' ' +
                                                  megahertz_text(l.frequency) +
                                                  ": its runway was left out");
            continue;
        }
        index.emplace(end, end_match{end, &l, degrees_between(end->true_heading, l.true_bearing)});
    }
    return index;
}

} // namespace data_builder::scenery
