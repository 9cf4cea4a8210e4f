#include "model/runway_ends.h"

#include "model/runway_designator.h"

#include <string>
#include <vector>

namespace data_builder {

void check_runway_ends(airport& a, match_counts& summary) {
    std::vector<runway> kept;
    for (runway& r : a.runways) {
        const std::string names = a.ident + ' ' + r.ends[0].designator + '/' + r.ends[1].designator;
        switch (order_of_ends(r, a.declination)) {
        case end_order::reversed:
            swap_designators(r);
            summary.ends_in_wrong_order.add(names + " put as " + r.ends[0].designator + '/' +
                                            r.ends[1].designator);
            break;
        case end_order::disagrees:
            summary.runways_disagreeing.add(names);
            continue;
        case end_order::as_given:
            break;
        }
        kept.push_back(std::move(r));
    }
    a.runways = std::move(kept);
    for (std::size_t i = 0; i < a.runways.size(); ++i) {
        bool repeated = false;
        for (std::size_t j = 0; j < i; ++j)
            for (const runway_end& e : a.runways[i].ends)
                for (const runway_end& earlier : a.runways[j].ends)
                    repeated = repeated || same_designator(e.designator, earlier.designator);
        if (repeated)
            summary.designators_repeated.add(a.ident + ' ' + a.runways[i].ends[0].designator + '/' +
                                             a.runways[i].ends[1].designator);
    }
}

} // namespace data_builder
