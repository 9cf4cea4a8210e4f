#include "model/magnetic_model.h"

#include "system/build_error.h"
#include "system/fields.h"

#include <cmath>
#include <numbers>
#include <string>

namespace data_builder {

namespace {

constexpr double REFERENCE_RADIUS_KM = 6371.2; // of the geomagnetic expansion
constexpr double WGS84_A_KM = 6378.137;
constexpr double WGS84_F = 1 / 298.257223563;
constexpr double DEG = std::numbers::pi / 180;
// Latitudes are held this far from the poles, where east and north are undefined.
constexpr double POLE_MARGIN_DEG = 1e-7;

} // namespace

magnetic_model::magnetic_model(std::string_view text) {
    bool seen[DEGREE + 1][DEGREE + 1] = {};
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        columns row(line, 7);
        if (row.size() == 0 || row[0].front() == '#') continue;
        auto n = to_whole_number(row[0]);
        auto m = to_whole_number(row[1]);
        auto g = to_number(row[2]), h = to_number(row[3]);
        auto g_dot = to_number(row[4]), h_dot = to_number(row[5]);
        if (row.size() != 6 || !n || !m || !g || !h || !g_dot || !h_dot || *n < 1 || *n > DEGREE ||
            *m < 0 || *m > *n)
            throw build_error("magnetic model: unreadable coefficient line \"" + std::string(line) +
                              "\"");
        g_[*n][*m] = *g;
        h_[*n][*m] = *h;
        g_dot_[*n][*m] = *g_dot;
        h_dot_[*n][*m] = *h_dot;
        seen[*n][*m] = true;
    }
    for (int n = 1; n <= DEGREE; ++n)
        for (int m = 0; m <= n; ++m)
            if (!seen[n][m])
                throw build_error("magnetic model: no coefficient for n " + std::to_string(n) +
                                  ", m " + std::to_string(m));
}

const magnetic_model& magnetic_model::wmm2025() {
    static const magnetic_model model(wmm2025_coefficients_text);
    return model;
}

magnetic_field magnetic_model::field(double latitude, double longitude, double height_km,
                                     double year) const {
    latitude = std::fmax(-90 + POLE_MARGIN_DEG, std::fmin(90 - POLE_MARGIN_DEG, latitude));
    const double dt = year - EPOCH;

    // Geodetic to geocentric spherical coordinates.
    const double phi = latitude * DEG;
    const double e2 = WGS84_F * (2 - WGS84_F);
    const double sin_phi = std::sin(phi), cos_phi = std::cos(phi);
    const double rc = WGS84_A_KM / std::sqrt(1 - e2 * sin_phi * sin_phi);
    const double p = (rc + height_km) * cos_phi;
    const double z = (rc * (1 - e2) + height_km) * sin_phi;
    const double r = std::hypot(p, z);
    const double phi_c = std::asin(z / r);
    const double cos_t = std::sin(phi_c), sin_t = std::cos(phi_c); // of the colatitude

    // Schmidt semi-normalised associated Legendre functions of cos(colatitude)
    // and their derivatives by the colatitude: Gauss-normalised recursion,
    // then the Schmidt factors.
    double P[DEGREE + 1][DEGREE + 1] = {}, dP[DEGREE + 1][DEGREE + 1] = {};
    P[0][0] = 1;
    for (int n = 1; n <= DEGREE; ++n) {
        for (int m = 0; m <= n; ++m) {
            if (m == n) {
                P[n][n] = sin_t * P[n - 1][n - 1];
                dP[n][n] = sin_t * dP[n - 1][n - 1] + cos_t * P[n - 1][n - 1];
            } else {
                double k =
                    n >= 2 ? double((n - 1) * (n - 1) - m * m) / ((2 * n - 1) * (2 * n - 3)) : 0;
                double p2 = n >= 2 ? P[n - 2][m] : 0, dp2 = n >= 2 ? dP[n - 2][m] : 0;
                P[n][m] = cos_t * P[n - 1][m] - k * p2;
                dP[n][m] = cos_t * dP[n - 1][m] - sin_t * P[n - 1][m] - k * dp2;
            }
        }
    }
    double schmidt[DEGREE + 1][DEGREE + 1] = {};
    schmidt[0][0] = 1;
    for (int n = 1; n <= DEGREE; ++n) {
        schmidt[n][0] = schmidt[n - 1][0] * (2 * n - 1) / n;
        for (int m = 1; m <= n; ++m)
            schmidt[n][m] =
                schmidt[n][m - 1] * std::sqrt(double((n - m + 1) * (m == 1 ? 2 : 1)) / (n + m));
    }

    const double lambda = longitude * DEG;
    double b_r = 0, b_theta = 0, b_phi = 0;
    double ratio = REFERENCE_RADIUS_KM / r, power = ratio * ratio; // (a/r)^(n+2)
    for (int n = 1; n <= DEGREE; ++n) {
        power *= ratio;
        for (int m = 0; m <= n; ++m) {
            const double g = g_[n][m] + dt * g_dot_[n][m];
            const double h = h_[n][m] + dt * h_dot_[n][m];
            const double cos_ml = std::cos(m * lambda), sin_ml = std::sin(m * lambda);
            const double s_p = schmidt[n][m] * P[n][m], s_dp = schmidt[n][m] * dP[n][m];
            b_r += (n + 1) * power * (g * cos_ml + h * sin_ml) * s_p;
            b_theta -= power * (g * cos_ml + h * sin_ml) * s_dp;
            b_phi -= power * m * (-g * sin_ml + h * cos_ml) * s_p / sin_t;
        }
    }

    // Spherical north, east, down; then turned into the geodetic frame.
    const double x_c = -b_theta, y_c = b_phi, z_c = -b_r;
    const double psi = phi_c - phi;
    magnetic_field f;
    f.north = x_c * std::cos(psi) - z_c * std::sin(psi);
    f.east = y_c;
    f.down = x_c * std::sin(psi) + z_c * std::cos(psi);
    f.declination = std::atan2(f.east, f.north) / DEG;
    f.inclination = std::atan2(f.down, std::hypot(f.north, f.east)) / DEG;
    return f;
}

} // namespace data_builder
