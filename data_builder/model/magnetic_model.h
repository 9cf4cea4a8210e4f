// The World Magnetic Model 2025: the main field's spherical harmonic
// expansion to degree and order 12, with its linear secular variation,
// valid from 2025.0 to 2030.0.
#pragma once

#include <string_view>

namespace data_builder {

extern const char* const wmm2025_coefficients_text;

struct magnetic_field {
    double north = 0, east = 0, down = 0; // X, Y, Z in nT
    double declination = 0;               // degrees, east positive
    double inclination = 0;               // degrees, down positive
};

class magnetic_model {
public:
    static constexpr int DEGREE = 12;
    static constexpr double EPOCH = 2025.0;
    static constexpr double VALID_UNTIL = 2030.0;

    // From the text of a coefficient file: lines "n m g h gdot hdot", '#'
    // comments. Throws build_error for a line it cannot read or a missing term.
    explicit magnetic_model(std::string_view coefficients);
    // The model of the coefficients built into the program.
    static const magnetic_model& wmm2025();

    // The field at a geodetic point (WGS84) `height_km` above the ellipsoid
    // at the decimal year `year`, which must lie in [EPOCH, VALID_UNTIL).
    magnetic_field field(double latitude, double longitude, double height_km, double year) const;

private:
    double g_[DEGREE + 1][DEGREE + 1] = {};
    double h_[DEGREE + 1][DEGREE + 1] = {};
    double g_dot_[DEGREE + 1][DEGREE + 1] = {};
    double h_dot_[DEGREE + 1][DEGREE + 1] = {};
};

} // namespace data_builder
