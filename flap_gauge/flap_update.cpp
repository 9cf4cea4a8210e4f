// The update routine: the knob follows the flap handle one knob unit per
// update, held at the third setting while the limit variable reads 1.0.
#include "callback_guard.h"
#include "flap_records.h"
#include "flap_routines.h"
#include "flap_state.h"
#include "service_call.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace flap {

SINT32 handle_position(FLOAT64 value) noexcept {
    constexpr SINT32 lowest = std::numeric_limits<SINT32>::min();
    constexpr SINT32 highest = std::numeric_limits<SINT32>::max();
    // Quiet comparisons after the test for not a number: no value raises
    // where invalid operation is unmasked.
    if (std::isnan(value)) return lowest;
    if (std::islessequal(value, static_cast<FLOAT64>(lowest))) return lowest;
    if (std::isgreaterequal(value, static_cast<FLOAT64>(highest))) return highest;
    return static_cast<SINT32>(value); // truncates toward zero
}

namespace {

// Only the 64-bit pattern of 1.0 holds the knob; 0.999 and the like do not.
bool limit_holds(const MODULE_VAR& limit) {
    return std::bit_cast<std::uint64_t>(limit.value) == std::bit_cast<std::uint64_t>(1.0);
}

void move_knob_one_unit() {
    if (flap_knob_pos > flap_target)
        --flap_knob_pos;
    else if (flap_knob_pos < flap_target)
        ++flap_knob_pos;
}

// Each test stands on its own; a handle between two settings, or below the
// first, leaves the target as it was.
void derive_target(SINT32 handle) {
    if (handle == HANDLE_SETTING_0) flap_target = KNOB_SETTING_0;
    if (handle == HANDLE_SETTING_1) flap_target = KNOB_SETTING_1;
    if (handle == HANDLE_SETTING_2) flap_target = KNOB_SETTING_2;
    if (handle > HANDLE_SETTING_2) flap_target = KNOB_SETTING_3;
}

} // namespace

// Without the panel services there is no handle to follow: the knob stays.
void PANEL_API flaps_update() noexcept {
    panel::guarded([&] {
        PANELS* services = panels();
        if (services == nullptr) return;
        panel::call_service(services, &PANELS::lookup_var, &flap_limit_var);
        panel::call_service(services, &PANELS::lookup_var, &flap_handle_var);
        flap_handle_pos = handle_position(flap_handle_var.value);

        move_knob_one_unit();
        const bool limited = limit_holds(flap_limit_var);
        if (limited && flap_knob_pos > KNOB_SETTING_2) {
            --flap_knob_pos;
            panel::call_service(services, &PANELS::trigger_key_event, KEY_FLAPS_2, 0);
        }

        // Derived after the move: a change of the handle shows from the next update.
        derive_target(flap_handle_pos);
        if (limited && flap_handle_pos > HANDLE_SETTING_2) flap_target = KNOB_SETTING_2;

        panel::call_service(services, &PANELS::element_list_update, &flaps_background.header);
    });
}

} // namespace flap
