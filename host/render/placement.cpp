#include "placement.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace render {
namespace {

double point_angle(PIXPOINT point, PIXPOINT pivot) {
    return std::atan2(static_cast<double>(point.y) - pivot.y,
                      static_cast<double>(point.x) - pivot.x);
}

// Each point's angle unwrapped against the one before, so that interpolating
// between neighbours never goes the long way round across +-180 degrees.
std::vector<double> table_angles(const NONLINEARITY* table, int count, PIXPOINT pivot) {
    std::vector<double> angles;
    angles.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        double a = point_angle(table[i].pt, pivot);
        if (i > 0) {
            const double prev = angles.back();
            a = prev + std::remainder(a - prev, 2 * std::numbers::pi);
        }
        angles.push_back(a);
    }
    return angles;
}

} // namespace

double needle_angle(const NONLINEARITY* table, int count, PIXPOINT pivot, double value) {
    if (table == nullptr || count <= 0) return 0.0;
    const std::vector<double> angles = table_angles(table, count, pivot);
    if (std::isnan(value)) return angles.front();
    for (int i = 0; i + 1 < count; ++i) {
        const double v0 = table[i].value;
        const double v1 = table[i + 1].value;
        const bool inside = (v0 <= value && value <= v1) || (v1 <= value && value <= v0);
        if (!inside) continue;
        if (v0 == v1) return angles[i];
        const double t = (value - v0) / (v1 - v0);
        return angles[i] + t * (angles[i + 1] - angles[i]);
    }
    const double to_first = std::fabs(value - table[0].value);
    const double to_last = std::fabs(value - table[count - 1].value);
    return to_first <= to_last ? angles.front() : angles.back();
}

int moving_offset(double value, double min, double max, int travel) {
    if (travel <= 0 || min == max || !std::isfinite(min) || !std::isfinite(max)) return 0;
    double t = (value - min) / (max - min);
    if (std::isnan(t)) t = 0.0;
    t = std::fmin(std::fmax(t, 0.0), 1.0);
    return static_cast<int>(std::lround(t * travel));
}

} // namespace render
