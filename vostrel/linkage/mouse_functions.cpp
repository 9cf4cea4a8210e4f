// Mouse functions of the six V2 buttons and the V2_OPEN button. They only
// set values of gauge_state; the page shown acts on them at its next draw.
#include "callback_guard.h"
#include "linkage/mouse_functions.h"
#include "state/gauge_state.h"
#include "linkage/module_records.h"
#include "input/capture.h"
#include "service_call.h"

namespace vostrel {

BOOL PANEL_API mouse_airport_page(PIXPOINT*, FLAGS32) noexcept {
    return panel::guarded(FALSE, [] {
        state.current_page = PAGE_AIRPORT;
        return FALSE;
    });
}

BOOL PANEL_API mouse_navaid_page(PIXPOINT*, FLAGS32) noexcept {
    return panel::guarded(FALSE, [] {
        state.current_page = PAGE_NAVAID;
        return FALSE;
    });
}

BOOL PANEL_API mouse_up(PIXPOINT*, FLAGS32) noexcept {
    return panel::guarded(FALSE, [] {
        state.up_request = 1;
        return FALSE;
    });
}

BOOL PANEL_API mouse_down(PIXPOINT*, FLAGS32) noexcept {
    return panel::guarded(FALSE, [] {
        state.down_request = 1;
        return FALSE;
    });
}

// ENTER is a request to the page whether or not capture was on.
BOOL PANEL_API mouse_enter(PIXPOINT*, FLAGS32) noexcept {
    return panel::guarded(FALSE, [] {
        state.enter_request = 1;
        if (state.capture_active == 1) capture_stop_sequence();
        return FALSE;
    });
}

BOOL PANEL_API mouse_capture_toggle(PIXPOINT*, FLAGS32) noexcept {
    return panel::guarded(FALSE, [] {
        if (state.capture_active == 0)
            capture_start_sequence();
        else
            capture_stop_sequence();
        return FALSE;
    });
}

BOOL PANEL_API mouse_window_toggle(PIXPOINT*, FLAGS32) noexcept {
    return panel::guarded(FALSE, [] {
        return panel::call_service(panels(), &PANELS::panel_window_toggle, DISPLAY_WINDOW_ID);
    });
}

} // namespace vostrel
