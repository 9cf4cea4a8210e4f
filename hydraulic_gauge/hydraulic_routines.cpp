// The routines of the "ZHQ Hydraulic Pressure" header: each hands the element
// list, headed by the dial, or the mouse list to the matching panel service.
#include "hydraulic_routines.h"

#include "hydraulic_records.h"

namespace hydraulic {

void PANEL_API module_init() noexcept {}
void PANEL_API module_deinit() noexcept {}

namespace {

ELEMENT_HEADER* element_list() {
    return &hydraulic_background.header;
}

// The install leaves the dial's final image in place; a host that set none up
// gets a zero size rather than a pointer into nothing.
PIXPOINT* installed_background_size() {
    static PIXPOINT no_image{0, 0};
    IMAGE* image = hydraulic_background.image_data.final_image;
    return image != nullptr ? &image->dim : &no_image;
}

} // namespace

ELEMENT_HEADER* PANEL_API hydraulic_query() noexcept {
    PANELS* services = panels();
    if (services == nullptr || services->element_list_query == nullptr) return nullptr;
    return services->element_list_query(element_list());
}

void PANEL_API hydraulic_install(HMODULE resource_module) noexcept {
    PANELS* services = panels();
    if (services == nullptr) return;
    if (services->element_list_install != nullptr)
        services->element_list_install(element_list(), resource_module);
    if (services->mouse_list_install != nullptr)
        services->mouse_list_install(hydraulic_mouse_list, &hydraulic_header,
                                     installed_background_size());
    if (services->mouse_list_register != nullptr)
        services->mouse_list_register(hydraulic_mouse_list, &hydraulic_header);
}

void PANEL_API hydraulic_initialize() noexcept {
    PANELS* services = panels();
    if (services == nullptr || services->element_list_initialize == nullptr) return;
    services->element_list_initialize(element_list());
}

// The panel services refresh the needle's source variable before they call
// its callback; the module looks nothing up itself.
void PANEL_API hydraulic_update() noexcept {
    PANELS* services = panels();
    if (services == nullptr || services->element_list_update == nullptr) return;
    services->element_list_update(element_list());
}

void PANEL_API hydraulic_generate(UINT32 phase) noexcept {
    PANELS* services = panels();
    if (services == nullptr || services->element_list_generate == nullptr) return;
    services->element_list_generate(element_list(), phase);
}

void PANEL_API hydraulic_draw() noexcept {
    PANELS* services = panels();
    if (services == nullptr || services->element_list_plot == nullptr) return;
    services->element_list_plot(element_list());
}

// The mouse list goes before the elements it was sized from.
void PANEL_API hydraulic_kill() noexcept {
    PANELS* services = panels();
    if (services == nullptr) return;
    if (services->mouse_list_unregister != nullptr)
        services->mouse_list_unregister(hydraulic_mouse_list, &hydraulic_header);
    if (services->element_list_kill != nullptr) services->element_list_kill(element_list());
}

} // namespace hydraulic
