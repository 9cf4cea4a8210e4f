// The update routine: the knob follows the flap handle one knob unit per
// update, held at the third setting while the limit variable reads 1.0.
#include "flap_records.h"
#include "flap_routines.h"
#include "flap_state.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace flap {

SINT32 handle_position(FLOAT64 value) noexcept {
    constexpr SINT32 lowest = std::numeric_limits<SINT32>::min();
    constexpr SINT32 highest = std::numeric_limits<SINT32>::max();
    if (std::isnan(value)) return lowest;
    if (value <= static_cast<FLOAT64>(lowest)) return lowest;
    if (value >= static_cast<FLOAT64>(highest)) return highest;
    return static_cast<SINT32>(value); // truncates toward zero
}

namespace {

// Only the 64-bit pattern of 1.0 holds the knob; 0.999 and the like do not.
bool limit_holds(const MODULE_VAR& limit) {
    return std::bit_cast<std::uint64_t>(limit.value) == std::bit_cast<std::uint64_t>(1.0);
}

void look_up(PANELS* services, MODULE_VAR& var) {
    if (services->lookup_var != nullptr) services->lookup_var(&var);
}

void send_key_event(PANELS* services, ID32 event) {
    if (services->trigger_key_event != nullptr) services->trigger_key_event(event, 0);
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

void PANEL_API flaps_update() noexcept {
    PANELS* services = panels();
    if (services == nullptr) return;
    look_up(services, flap_limit_var);
    look_up(services, flap_handle_var);
    flap_handle_pos = handle_position(flap_handle_var.value);

    move_knob_one_unit();
    const bool limited = limit_holds(flap_limit_var);
    if (limited && flap_knob_pos > KNOB_SETTING_2) {
        --flap_knob_pos;
        send_key_event(services, KEY_FLAPS_2);
    }

    // Derived after the move: a change of the handle shows from the next update.
    derive_target(flap_handle_pos);
    if (limited && flap_handle_pos > HANDLE_SETTING_2) flap_target = KNOB_SETTING_2;

    if (services->element_list_update != nullptr)
        services->element_list_update(&flaps_background.header);
}

} // namespace flap
