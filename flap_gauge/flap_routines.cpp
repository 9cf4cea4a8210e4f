// The routines of the "KVB Flaps" header: each hands the element list, headed
// by the background, or the mouse list to the matching panel service. Update,
// the one routine with logic of its own, is in flap_update.cpp.
#include "flap_routines.h"

#include "callback_guard.h"
#include "flap_records.h"
#include "panel_records.h"
#include "service_call.h"

namespace flap {

void PANEL_API module_init() noexcept {}
void PANEL_API module_deinit() noexcept {}

namespace {

ELEMENT_HEADER* element_list() {
    return &flaps_background.header;
}

} // namespace

ELEMENT_HEADER* PANEL_API flaps_query() noexcept {
    return panel::guarded(static_cast<ELEMENT_HEADER*>(nullptr), [&] {
        return panel::call_service(panels(), &PANELS::element_list_query, element_list());
    });
}

void PANEL_API flaps_install(HMODULE resource_module) noexcept {
    panel::guarded([&] {
        panel::call_service(panels(), &PANELS::element_list_install, element_list(),
                            resource_module);
        panel::call_service(panels(), &PANELS::mouse_list_install, flaps_mouse_list, &flaps_header,
                            panel::installed_image_size(flaps_background));
        panel::call_service(panels(), &PANELS::mouse_list_register, flaps_mouse_list,
                            &flaps_header);
    });
}

void PANEL_API flaps_initialize() noexcept {
    panel::guarded(
        [&] { panel::call_service(panels(), &PANELS::element_list_initialize, element_list()); });
}

void PANEL_API flaps_generate(UINT32 phase) noexcept {
    panel::guarded([&] {
        panel::call_service(panels(), &PANELS::element_list_generate, element_list(), phase);
    });
}

void PANEL_API flaps_draw() noexcept {
    panel::guarded(
        [&] { panel::call_service(panels(), &PANELS::element_list_plot, element_list()); });
}

void PANEL_API flaps_kill() noexcept {
    panel::guarded([&] {
        panel::call_service(panels(), &PANELS::element_list_kill, element_list());
        panel::call_service(panels(), &PANELS::mouse_list_unregister, flaps_mouse_list,
                            &flaps_header);
    });
}

} // namespace flap
