// Distances and azimuths on the WGS84 ellipsoid (GeographicLib's geodesics).
#pragma once

#include "model/world.h"

namespace data_builder {

inline constexpr double METRES_PER_FOOT = 0.3048;
inline constexpr double METRES_PER_NM = 1852;

struct geodesic_line {
    double metres = 0;
    double azimuth_from = 0; // true course at `from` towards `to`, degrees
    double azimuth_to = 0;   // true course at `to` towards `from`, degrees
};

// The angle between two directions, 0 to 180 degrees.
double degrees_between(double a, double b);

geodesic_line inverse(const geo_point& from, const geo_point& to);
double distance_metres(const geo_point& from, const geo_point& to);

// The mean of the points, longitudes taken on the side of the first point
// so that an airport across the 180th meridian stays where it is.
geo_point mean_point(const std::vector<geo_point>& points);

} // namespace data_builder
