// The routines of the "KVB Flaps" header: each hands the element list, headed
// by the background, or the mouse list to the matching panel service. Update,
// the one routine with logic of its own, is in flap_update.cpp.
#include "flap_routines.h"

#include "flap_records.h"

namespace flap {

void PANEL_API module_init() noexcept {}
void PANEL_API module_deinit() noexcept {}

namespace {

ELEMENT_HEADER* element_list() {
    return &flaps_background.header;
}

// The install leaves the background's final image in place; a host that set
// none up gets a zero size rather than a pointer into nothing.
PIXPOINT* installed_background_size() {
    static PIXPOINT no_image{0, 0};
    IMAGE* image = flaps_background.image_data.final_image;
    return image != nullptr ? &image->dim : &no_image;
}

} // namespace

ELEMENT_HEADER* PANEL_API flaps_query() noexcept {
    PANELS* services = panels();
    if (services == nullptr || services->element_list_query == nullptr) return nullptr;
    return services->element_list_query(element_list());
}

void PANEL_API flaps_install(HMODULE resource_module) noexcept {
    PANELS* services = panels();
    if (services == nullptr) return;
    if (services->element_list_install != nullptr)
        services->element_list_install(element_list(), resource_module);
    if (services->mouse_list_install != nullptr)
        services->mouse_list_install(flaps_mouse_list, &flaps_header, installed_background_size());
    if (services->mouse_list_register != nullptr)
        services->mouse_list_register(flaps_mouse_list, &flaps_header);
}

void PANEL_API flaps_initialize() noexcept {
    PANELS* services = panels();
    if (services == nullptr || services->element_list_initialize == nullptr) return;
    services->element_list_initialize(element_list());
}

void PANEL_API flaps_generate(UINT32 phase) noexcept {
    PANELS* services = panels();
    if (services == nullptr || services->element_list_generate == nullptr) return;
    services->element_list_generate(element_list(), phase);
}

void PANEL_API flaps_draw() noexcept {
    PANELS* services = panels();
    if (services == nullptr || services->element_list_plot == nullptr) return;
    services->element_list_plot(element_list());
}

void PANEL_API flaps_kill() noexcept {
    PANELS* services = panels();
    if (services == nullptr) return;
    if (services->element_list_kill != nullptr) services->element_list_kill(element_list());
    if (services->mouse_list_unregister != nullptr)
        services->mouse_list_unregister(flaps_mouse_list, &flaps_header);
}

} // namespace flap
