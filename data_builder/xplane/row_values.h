// The values of an apt.dat or nav.dat row that several rows share, checked,
// and why a row is rejected, as the summary counts them.
#pragma once

#include "system/fields.h"

namespace data_builder {

// Why a line is rejected, as the summary counts them.
namespace reason {
inline constexpr const char* MISSING_COLUMNS = "missing columns";
inline constexpr const char* NOT_A_NUMBER = "column that is no number";
inline constexpr const char* COORDINATES = "coordinates out of range";
inline constexpr const char* FREQUENCY = "frequency out of range";
inline constexpr const char* ELEVATION = "elevation out of range";
inline constexpr const char* BEARING = "bearing out of range";
inline constexpr const char* DESIGNATOR = "runway designator not 1 to 3 letters and digits";
inline constexpr const char* IDENT = "navaid identifier not letters and digits";
inline constexpr const char* RUNWAY = "localizer's runway column not a runway designator";
inline constexpr const char* REGION = "localizer's region column not a region code";
} // namespace reason

// The coordinates in columns `lat` and `lon`, or the reason they are not.
struct point_or_reason {
    double latitude = 0, longitude = 0;
    const char* error = nullptr;
};
point_or_reason read_point(const columns& row, int lat, int lon);

} // namespace data_builder
