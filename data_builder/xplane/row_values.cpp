#include "xplane/row_values.h"

namespace data_builder {

point_or_reason read_point(const columns& row, int lat, int lon) {
    point_or_reason p;
    auto latitude = to_number(row[lat]);
    auto longitude = to_number(row[lon]);
    if (!latitude || !longitude) {
        p.error = reason::NOT_A_NUMBER;
    } else if (!(*latitude >= -90 && *latitude <= 90 && *longitude >= -180 && *longitude <= 180)) {
        p.error = reason::COORDINATES;
    } else {
        p.latitude = *latitude;
        p.longitude = *longitude;
    }
    return p;
}

} // namespace data_builder
