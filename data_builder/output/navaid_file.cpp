#include "output/navaid_file.h"

#include "model/geodesy.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

namespace data_builder {

namespace {
constexpr int LAT_CELLS = 180, LON_CELLS = 360;
// Fewer metres than any degree of latitude has (110.57 km at the equator).
constexpr double METRES_PER_DEGREE_AT_LEAST = 110000;
constexpr double DEG = 3.14159265358979323846 / 180;
constexpr double MEAN_EARTH_RADIUS_M = 6371008.8;
// The sphere's distance differs from the ellipsoid's by less than 0.6 %: only
// navaids the sphere puts within this share of the radius are measured on the
// ellipsoid.
constexpr double SPHERE_MARGIN = 1.01;

double sphere_metres(const geo_point& a, const geo_point& b) {
    const double s_lat = std::sin((b.latitude - a.latitude) * DEG / 2);
    const double s_lon = std::sin((b.longitude - a.longitude) * DEG / 2);
    const double h =
        s_lat * s_lat + std::cos(a.latitude * DEG) * std::cos(b.latitude * DEG) * s_lon * s_lon;
    return 2 * MEAN_EARTH_RADIUS_M * std::asin(std::sqrt(std::min(1.0, h)));
}
} // namespace

int navaid_grid::cell(double latitude, double longitude) {
    int row = std::clamp(static_cast<int>(std::floor(latitude + 90)), 0, LAT_CELLS - 1);
    int column = static_cast<int>(std::floor(longitude + 180));
    column = ((column % LON_CELLS) + LON_CELLS) % LON_CELLS;
    return row * LON_CELLS + column;
}

navaid_grid::navaid_grid(const std::vector<navaid>& navaids) : cells_(LAT_CELLS * LON_CELLS) {
    for (const navaid& n : navaids)
        cells_[cell(n.position.latitude, n.position.longitude)].push_back(&n);
}

std::vector<const navaid*> navaid_grid::within(const geo_point& centre, double radius_m) const {
    const double lat_span = radius_m / METRES_PER_DEGREE_AT_LEAST;
    const double lat_low = std::max(-90.0, centre.latitude - lat_span);
    const double lat_high = std::min(90.0, centre.latitude + lat_span);
    // A degree of longitude is shortest at the latitude farthest from the equator.
    const double widest = std::max(std::abs(lat_low), std::abs(lat_high));
    const double cos_widest = std::cos(widest * DEG);
    const double lon_span = cos_widest > 1e-6 ? lat_span / cos_widest : 360;
    const int first_column = static_cast<int>(std::floor(centre.longitude - lon_span)) + 180;
    const int last_column = static_cast<int>(std::floor(centre.longitude + lon_span)) + 180;
    const int columns = std::min(LON_CELLS, last_column - first_column + 1);

    std::vector<std::pair<double, const navaid*>> found;
    for (int row = cell(lat_low, 0) / LON_CELLS; row <= cell(lat_high, 0) / LON_CELLS; ++row) {
        for (int c = 0; c < columns; ++c) {
            const int column = ((first_column + c) % LON_CELLS + LON_CELLS) % LON_CELLS;
            for (const navaid* n : cells_[row * LON_CELLS + column]) {
                if (sphere_metres(centre, n->position) > radius_m * SPHERE_MARGIN) continue;
                const double metres = distance_metres(centre, n->position);
                if (metres <= radius_m) found.emplace_back(metres, n);
            }
        }
    }
    // Cells are visited in no file order; the navaids' addresses are.
    std::sort(found.begin(), found.end());
    std::vector<const navaid*> near;
    near.reserve(found.size());
    for (const auto& [metres, n] : found)
        near.push_back(n);
    return near;
}

std::string navaid_lines(const std::string& airport, const std::vector<const navaid*>& near,
                         line_counts& summary) {
    // A navaid the file repeats (same identifier, kind and frequency, a
    // little apart) is listed once, where it is nearest.
    auto key = [&](std::size_t i) {
        return std::tie(near[i]->ident, near[i]->kind, near[i]->frequency);
    };
    std::vector<std::size_t> order(near.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    std::vector<bool> repeated(near.size());
    for (std::size_t i = 1; i < order.size(); ++i)
        if (key(order[i]) == key(order[i - 1])) repeated[order[i]] = true;
    std::vector<const navaid*> once;
    for (std::size_t i = 0; i < near.size(); ++i) {
        if (repeated[i])
            ++summary.navaids_repeated;
        else
            once.push_back(near[i]);
    }
    std::string out;
    int written = 0;
    for (const navaid* n : once) {
        if (written == MAX_NAVAIDS_PER_AIRPORT) {
            summary.navaids_over_limit += static_cast<long>(once.size()) - written;
            break;
        }
        const bool vor = n->kind == navaid_kind::vor;
        out += airport + ' ' + n->ident + (vor ? " VOR " : " NDB ") +
               (vor ? megahertz_text(n->frequency) : std::to_string(n->frequency)) + "\r\n";
        ++written;
    }
    summary.navaid_lines += written;
    return out;
}

} // namespace data_builder
