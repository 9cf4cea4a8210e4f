#include "model/localizer_consistency.h"

#include "model/runway_designator.h"
#include "model/geodesy.h"

namespace data_builder {

bool course_contradicts_bearing(double published_course, double true_bearing, double declination) {
    return degrees_between(published_course, true_bearing - declination) >
           MAX_DEGREES_COURSE_FROM_BEARING;
}

bool bearing_opposes_designator(std::string_view designator, double true_bearing,
                                double declination) {
    return heading_fits_designator(designator, true_bearing, declination) == false;
}

} // namespace data_builder
