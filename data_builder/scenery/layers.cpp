#include "scenery/layers.h"

#include "model/geodesy.h"

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace data_builder::scenery {

namespace {

struct merged_airport {
    scenery_airport latest; // the highest layer's record so far
    std::vector<scenery_runway> runways;
};

bool same_ends(const scenery_runway& r, const std::string& a, const std::string& b) {
    return (r.designators[0] == a && r.designators[1] == b) ||
           (r.designators[0] == b && r.designators[1] == a);
}

void amend(merged_airport& m, const scenery_airport& higher, scenery_report& report) {
    for (const scenery_delete& d : higher.deletes) {
        if (d.all_runways) {
            report.runways_deleted += static_cast<long>(m.runways.size());
            m.runways.clear();
            continue;
        }
        for (const auto& ends : d.runways) {
            auto gone =
                std::remove_if(m.runways.begin(), m.runways.end(), [&](const scenery_runway& r) {
                    return same_ends(r, ends.first, ends.second);
                });
            report.runways_deleted += std::distance(gone, m.runways.end());
            m.runways.erase(gone, m.runways.end());
        }
    }
    for (const scenery_runway& r : higher.runways) {
        auto same = std::find_if(m.runways.begin(), m.runways.end(), [&](const scenery_runway& o) {
            return same_ends(o, r.designators[0], r.designators[1]);
        });
        if (same != m.runways.end()) {
            *same = r;
            ++report.runways_replaced;
        } else {
            m.runways.push_back(r);
        }
    }
}

geo_point along(const geo_point& from, double azimuth, double metres) {
    geo_point to;
    GeographicLib::Geodesic::WGS84().Direct(from.latitude, from.longitude, azimuth, metres,
                                            to.latitude, to.longitude);
    return to;
}

double opposite(double heading) {
    return std::fmod(heading + 180, 360);
}

runway as_runway(const scenery_runway& r) {
    runway out;
    out.length_m = r.length_m;
    out.ends[0].designator = r.designators[0];
    out.ends[0].true_heading = r.true_heading;
    out.ends[0].threshold = along(r.centre, opposite(r.true_heading), r.length_m / 2);
    out.ends[1].designator = r.designators[1];
    out.ends[1].true_heading = opposite(r.true_heading);
    out.ends[1].threshold = along(r.centre, r.true_heading, r.length_m / 2);
    return out;
}

// The stations of every layer, each identifier and frequency once where
// repeated near itself: the highest layer's copy stays, in the place of the
// first.
template <typename Station, typename Key, typename Place>
std::vector<Station> once_each(const std::vector<Station>& all, Key key, Place place,
                               scenery_report& report) {
    std::vector<Station> kept;
    std::map<decltype(key(all.front())), std::vector<std::size_t>> by_key;
    for (const Station& s : all) {
        std::vector<std::size_t>& same = by_key[key(s)];
        auto repeated = std::find_if(same.begin(), same.end(), [&](std::size_t i) {
            return distance_metres(place(kept[i]), place(s)) <= SAME_STATION_METRES;
        });
        if (repeated != same.end()) {
            kept[*repeated] = s;
            ++report.stations_repeated;
        } else {
            same.push_back(kept.size());
            kept.push_back(s);
        }
    }
    return kept;
}

class ils_ties {
public:
    explicit ils_ties(std::vector<scenery_ils> stations)
        : stations_(std::move(stations)), used_(stations_.size()) {
        for (std::size_t i = 0; i < stations_.size(); ++i)
            by_ident_[stations_[i].ident].push_back(i);
    }

    // The station of `ident` that serves the end: of the airport (or of none
    // named), within reach of the runway, the nearest to the end.
    const scenery_ils* serving(const std::string& ident, const std::string& airport,
                               const runway& r, const runway_end& end) {
        auto found = by_ident_.find(ident);
        if (found == by_ident_.end()) return nullptr;
        const scenery_ils* best = nullptr;
        double best_metres = r.length_m + ILS_REACH_METRES;
        for (std::size_t i : found->second) {
            const scenery_ils& s = stations_[i];
            if (!s.airport.empty() && s.airport != airport) continue;
            const double metres = distance_metres(s.position, end.threshold);
            if (metres <= best_metres) {
                best = &s;
                best_metres = metres;
            }
        }
        if (best != nullptr) used_[static_cast<std::size_t>(best - stations_.data())] = true;
        return best;
    }

    void count_unused(scenery_report& report) const {
        for (std::size_t i = 0; i < stations_.size(); ++i)
            if (!used_[i])
                report.ils_without_end.add(
                    stations_[i].ident + ' ' + megahertz_text(stations_[i].frequency) +
                    (stations_[i].airport.empty() ? "" : " of " + stations_[i].airport));
    }

private:
    std::vector<scenery_ils> stations_;
    std::vector<bool> used_;
    std::map<std::string, std::vector<std::size_t>> by_ident_;
};

} // namespace

scenery_world apply_layers(const std::vector<layered_file>& files, scenery_report& report) {
    std::map<std::string, std::size_t> index;
    std::vector<merged_airport> merged;
    std::vector<scenery_ils> all_ils;
    std::vector<scenery_station> all_stations;
    for (const layered_file& f : files) {
        for (const scenery_airport& a : f.contents.airports) {
            ++report.airports_read;
            ++report.areas[f.area].airports;
            auto [at, fresh] = index.try_emplace(a.ident, merged.size());
            if (fresh) {
                merged.push_back({a, {}});
            } else {
                ++report.airports_amended;
            }
            merged_airport& m = merged[at->second];
            amend(m, a, report);
            m.latest = a;
        }
        all_ils.insert(all_ils.end(), f.contents.ils.begin(), f.contents.ils.end());
        all_stations.insert(all_stations.end(), f.contents.stations.begin(),
                            f.contents.stations.end());
    }

    scenery_world world;
    ils_ties ties(once_each(
        all_ils, [](const scenery_ils& s) { return std::make_tuple(s.ident, s.frequency); },
        [](const scenery_ils& s) { return s.position; }, report));
    for (const scenery_station& s : once_each(
             all_stations,
             [](const scenery_station& s) {
                 return std::make_tuple(s.kind_and_place.ident, s.kind_and_place.kind,
                                        s.kind_and_place.frequency);
             },
             [](const scenery_station& s) { return s.kind_and_place.position; }, report))
        world.navaids.push_back(s.kind_and_place);

    for (merged_airport& m : merged) {
        airport a;
        a.ident = m.latest.ident;
        a.region = m.latest.region;
        a.elevation_ft = m.latest.elevation_m / METRES_PER_FOOT;
        a.declination = m.latest.variation_east;
        long closed = 0;
        for (const scenery_runway& r : m.runways) {
            if (r.closed[0] && r.closed[1]) {
                ++closed;
                continue;
            }
            if (r.water) {
                ++report.runways_water;
                continue;
            }
            const runway built = as_runway(r);
            for (int e = 0; e < 2; ++e) {
                if (r.ils[e].empty()) continue;
                const runway_end& end = built.ends[e];
                const scenery_ils* s = ties.serving(r.ils[e], a.ident, built, end);
                if (s == nullptr) {
                    report.ends_without_ils.add(a.ident + ' ' + end.designator + ": " + r.ils[e]);
                    continue;
                }
                localizer l;
                l.ident = s->ident;
                l.airport = a.ident;
                l.runway = end.designator;
                l.kind = s->glide_slope ? localizer_kind::ils : localizer_kind::loc;
                l.antenna = s->position;
                l.frequency = s->frequency;
                l.true_bearing = s->true_heading;
                l.magnetic_course = s->true_heading - s->variation_east;
                world.localizers.push_back(std::move(l));
            }
            a.runways.push_back(built);
        }
        report.runways_closed += closed;
        if (a.runways.empty()) {
            if (closed > 0)
                ++report.airports_all_closed;
            else
                ++report.airports_dummy;
            continue;
        }
        world.airports.push_back(std::move(a));
    }
    ties.count_unused(report);
    return world;
}

} // namespace data_builder::scenery
