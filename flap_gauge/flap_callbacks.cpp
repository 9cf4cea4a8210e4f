// The knob's value callback and the four click areas' mouse functions. A
// click sets the target at once and commands the setting; the next update
// derives the target from the handle again.
#include "callback_guard.h"
#include "flap_records.h"
#include "flap_routines.h"
#include "flap_state.h"
#include "service_call.h"

namespace flap {

FLOAT64 PANEL_API flap_knob_cb(MODULE_VAR*) noexcept {
    return panel::guarded(FLOAT64{0}, [] { return static_cast<FLOAT64>(flap_knob_pos); });
}

namespace {

BOOL command_setting(UINT32 target, ID32 event) {
    flap_target = target;
    panel::call_service(panels(), &PANELS::trigger_key_event, event, 0);
    return FALSE;
}

} // namespace

BOOL PANEL_API mouse_flaps_0(PIXPOINT*, FLAGS32) noexcept {
    return panel::guarded(FALSE, [] { return command_setting(KNOB_SETTING_0, KEY_FLAPS_0); });
}

BOOL PANEL_API mouse_flaps_1(PIXPOINT*, FLAGS32) noexcept {
    return panel::guarded(FALSE, [] { return command_setting(KNOB_SETTING_1, KEY_FLAPS_1); });
}

BOOL PANEL_API mouse_flaps_2(PIXPOINT*, FLAGS32) noexcept {
    return panel::guarded(FALSE, [] { return command_setting(KNOB_SETTING_2, KEY_FLAPS_2); });
}

BOOL PANEL_API mouse_flaps_3(PIXPOINT*, FLAGS32) noexcept {
    return panel::guarded(FALSE, [] { return command_setting(KNOB_SETTING_3, KEY_FLAPS_3); });
}

} // namespace flap
