// The routines of the "ZHQ Hydraulic Pressure" header: each hands the element
// list, headed by the dial, or the mouse list to the matching panel service.
#include "hydraulic_routines.h"

#include "callback_guard.h"
#include "hydraulic_records.h"
#include "panel_records.h"
#include "service_call.h"

namespace hydraulic {

void PANEL_API module_init() noexcept {}
void PANEL_API module_deinit() noexcept {}

namespace {

ELEMENT_HEADER* element_list() {
    return &hydraulic_background.header;
}

} // namespace

ELEMENT_HEADER* PANEL_API hydraulic_query() noexcept {
    return panel::guarded(static_cast<ELEMENT_HEADER*>(nullptr), [&] {
        return panel::call_service(panels(), &PANELS::element_list_query, element_list());
    });
}

void PANEL_API hydraulic_install(HMODULE resource_module) noexcept {
    panel::guarded([&] {
        panel::call_service(panels(), &PANELS::element_list_install, element_list(),
                            resource_module);
        panel::call_service(panels(), &PANELS::mouse_list_install, hydraulic_mouse_list,
                            &hydraulic_header, panel::installed_image_size(hydraulic_background));
        panel::call_service(panels(), &PANELS::mouse_list_register, hydraulic_mouse_list,
                            &hydraulic_header);
    });
}

void PANEL_API hydraulic_initialize() noexcept {
    panel::guarded(
        [&] { panel::call_service(panels(), &PANELS::element_list_initialize, element_list()); });
}

// The panel services refresh the needle's source variable before they call
// its callback; the module looks nothing up itself.
void PANEL_API hydraulic_update() noexcept {
    panel::guarded(
        [&] { panel::call_service(panels(), &PANELS::element_list_update, element_list()); });
}

void PANEL_API hydraulic_generate(UINT32 phase) noexcept {
    panel::guarded([&] {
        panel::call_service(panels(), &PANELS::element_list_generate, element_list(), phase);
    });
}

void PANEL_API hydraulic_draw() noexcept {
    panel::guarded(
        [&] { panel::call_service(panels(), &PANELS::element_list_plot, element_list()); });
}

// The mouse list goes before the elements it was sized from.
void PANEL_API hydraulic_kill() noexcept {
    panel::guarded([&] {
        panel::call_service(panels(), &PANELS::mouse_list_unregister, hydraulic_mouse_list,
                            &hydraulic_header);
        panel::call_service(panels(), &PANELS::element_list_kill, element_list());
    });
}

} // namespace hydraulic
