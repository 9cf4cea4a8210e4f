// The navaid file's lines of one airport: the VORs and NDBs within a radius
// of its reference point, nearest first, each once, at most 20:
//   KSFO SFO VOR 115.80
//   KSFO OSI NDB 347
#pragma once

#include "model/world.h"
#include "output/line_counts.h"

#include <string>
#include <vector>

namespace data_builder {

inline constexpr int MAX_NAVAIDS_PER_AIRPORT = 20;

// The navaids in cells of one degree of latitude and longitude, so that a
// search looks only at the cells a circle covers.
class navaid_grid {
public:
    explicit navaid_grid(const std::vector<navaid>& navaids);

    // The navaids within `radius_m` of `centre`, nearest first (equal
    // distances in file order).
    std::vector<const navaid*> within(const geo_point& centre, double radius_m) const;

private:
    static int cell(double latitude, double longitude);
    std::vector<std::vector<const navaid*>> cells_;
};

std::string navaid_lines(const std::string& airport, const std::vector<const navaid*>& near,
                         line_counts& summary);

} // namespace data_builder
