// The needle's value callback: the pressure limited to the dial, written back
// into the record so that the record itself holds the limited value.
#include "hydraulic_routines.h"

#include "callback_guard.h"

#include <cmath>

namespace hydraulic {

FLOAT64 PANEL_API hydraulic_needle_cb(MODULE_VAR* var) noexcept {
    return panel::guarded(FLOAT64{0}, [&] {
        if (var->value > PRESSURE_MAX) var->value = PRESSURE_MAX;
        if (var->value < 0.0 || std::isnan(var->value)) var->value = 0.0;
        return var->value;
    });
}

} // namespace hydraulic
