// The needle's value callback: the pressure limited to the dial, written back
// into the record so that the record itself holds the limited value.
#include "hydraulic_routines.h"

#include "callback_guard.h"

#include <cmath>

namespace hydraulic {

FLOAT64 PANEL_API hydraulic_needle_cb(MODULE_VAR* var) noexcept {
    return panel::guarded(FLOAT64{0}, [&] {
        // Not a number is tested first and the limits with quiet comparisons,
        // so that no value raises where invalid operation is unmasked.
        const FLOAT64 value = var->value;
        if (std::isnan(value) || std::isless(value, 0.0))
            var->value = 0.0;
        else if (std::isgreater(value, PRESSURE_MAX))
            var->value = PRESSURE_MAX;
        return var->value;
    });
}

} // namespace hydraulic
