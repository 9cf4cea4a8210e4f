// Gauge callbacks of V2 and V2_OPEN: every piece of the module's work starts
// in one of the panel-service codes handled here.
#include "linkage/callbacks.h"

#include "callback_guard.h"
#include "display/display_painter.h"
#include "state/gauge_state.h"
#include "input/capture.h"
#include "input/poll.h"
#include "tuning/tuning.h"

#include <algorithm>

namespace vostrel {

namespace {

// At install and initialise the process's current directory is the
// simulator's root; it is taken once and kept, whichever gauge took it.
void capture_sim_root() {
    if (state.sim_root_path[0] != '\0') return;
    GetCurrentDirectoryA(SIM_ROOT_PATH_SIZE, state.sim_root_path);
    // A directory too long for the buffer leaves it as it was (Windows does
    // not write it); keep the terminator in place whatever happened.
    state.sim_root_path[SIM_ROOT_PATH_SIZE - 1] = '\0';
}

ELEMENT_STATIC_IMAGE* screen_element(GAUGEHDR* gauge) {
    if (gauge == nullptr || gauge->elements_list == nullptr) return nullptr;
    ELEMENT_HEADER* background = gauge->elements_list[0];
    if (background == nullptr || background->next_element == nullptr) return nullptr;
    return reinterpret_cast<ELEMENT_STATIC_IMAGE*>(background->next_element[0]);
}

void draw_pass(GAUGEHDR* gauge) {
    check_tuning_request();
    if (state.capture_active == 1) poll_keyboard();
    ELEMENT_STATIC_IMAGE* screen = screen_element(gauge);
    if (screen == nullptr) return;
    if (screen->hdc != nullptr) {
        const IMAGE* image = screen->image_data.final_image;
        draw_display(screen->hdc, image != nullptr ? &image->dim : nullptr);
    }
    screen->header.image_flags &= ~IMAGE_ON_SCREEN;
}

ULONG_PTR gdiplus_start() {
    Gdiplus::GdiplusStartupInput input(nullptr, FALSE, FALSE);
    Gdiplus::GdiplusStartup(&state.gdiplus_token, &input, nullptr);
    return state.gdiplus_token;
}

ULONG_PTR gdiplus_stop(ULONG_PTR token) {
    Gdiplus::GdiplusShutdown(token);
    return 0;
}

// A panel may place V2 more than once, and GDI+ is one for the whole module:
// the first connect starts it and only the last disconnect shuts it down, so
// no instance draws with GDI+ shut down under it. An instance connected twice
// counts once; one that never connected changes nothing when it disconnects.
void connect_display(const GAUGEHDR* gauge) {
    std::vector<const GAUGEHDR*>& displays = state.connected_displays;
    if (std::find(displays.begin(), displays.end(), gauge) == displays.end())
        displays.push_back(gauge);
    if (state.gdiplus_token == 0) state.gdiplus_token = gdiplus_start();
}

// Capture is one for the whole module, and every connected display shows it
// and polls for it (mouse functions are not told which display they belong
// to): a display going away ends it only when no other display stays.
bool no_other_display(const GAUGEHDR* gauge) {
    const std::vector<const GAUGEHDR*>& displays = state.connected_displays;
    return std::all_of(displays.begin(), displays.end(),
                       [&](const GAUGEHDR* connected) { return connected == gauge; });
}

void disconnect_display(const GAUGEHDR* gauge) {
    std::vector<const GAUGEHDR*>& displays = state.connected_displays;
    auto connected = std::find(displays.begin(), displays.end(), gauge);
    if (connected == displays.end()) return;
    displays.erase(connected);
    if (displays.empty() && state.gdiplus_token != 0)
        state.gdiplus_token = gdiplus_stop(state.gdiplus_token);
}

} // namespace

void PANEL_API v2_callback(GAUGEHDR* gauge, SINT32 service_id, UINT32) noexcept {
    panel::guarded([&] {
        switch (service_id) {
        case PANEL_SERVICE_PRE_INSTALL:
        case PANEL_SERVICE_PRE_INITIALIZE:
            capture_sim_root();
            break;
        case PANEL_SERVICE_PRE_DRAW:
            draw_pass(gauge);
            break;
        case PANEL_SERVICE_CONNECT_TO_WINDOW:
            connect_display(gauge);
            break;
        case PANEL_SERVICE_DISCONNECT:
            if (no_other_display(gauge)) end_capture_left_on();
            disconnect_display(gauge);
            break;
        default:
            break;
        }
    });
}

void PANEL_API v2_open_callback(GAUGEHDR*, SINT32 service_id, UINT32) noexcept {
    panel::guarded([&] {
        if (service_id == PANEL_SERVICE_PRE_INSTALL || service_id == PANEL_SERVICE_PRE_INITIALIZE)
            capture_sim_root();
    });
}

void PANEL_API module_init() noexcept {}

// The simulator calls this before it unloads the module.
void PANEL_API module_deinit() noexcept {
    panel::guarded([] { end_capture_left_on(); });
}

} // namespace vostrel
