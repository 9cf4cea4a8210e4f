#include "model/geodesy.h"

#include <GeographicLib/Geodesic.hpp>

#include <cmath>

namespace data_builder {

double degrees_between(double a, double b) {
    double d = std::fmod(std::abs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

geodesic_line inverse(const geo_point& from, const geo_point& to) {
    geodesic_line line;
    double forward_at_to = 0;
    GeographicLib::Geodesic::WGS84().Inverse(from.latitude, from.longitude, to.latitude,
                                             to.longitude, line.metres, line.azimuth_from,
                                             forward_at_to);
    line.azimuth_to = forward_at_to + 180;
    return line;
}

double distance_metres(const geo_point& from, const geo_point& to) {
    double metres = 0;
    GeographicLib::Geodesic::WGS84().Inverse(from.latitude, from.longitude, to.latitude,
                                             to.longitude, metres);
    return metres;
}

geo_point mean_point(const std::vector<geo_point>& points) {
    geo_point mean;
    if (points.empty()) return mean;
    const double base = points.front().longitude;
    for (const geo_point& p : points) {
        double lon = p.longitude;
        if (lon - base > 180) lon -= 360;
        if (lon - base < -180) lon += 360;
        mean.latitude += p.latitude;
        mean.longitude += lon;
    }
    mean.latitude /= static_cast<double>(points.size());
    mean.longitude /= static_cast<double>(points.size());
    if (mean.longitude > 180) mean.longitude -= 360;
    if (mean.longitude < -180) mean.longitude += 360;
    return mean;
}

} // namespace data_builder
