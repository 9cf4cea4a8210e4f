// The panel-services table the host hands every module: each slot forwards
// to the simulator, and no exception ever goes back into the module.
#include "session/simulator.h"

#include <utility>

namespace host {

namespace {

// Host code a module called: it runs in the host's own floating-point state
// and never throws back into the module.
template <typename Body> void guarded(Body&& body) noexcept {
    try {
        if (simulator* s = simulator::current()) {
            struct host_code {
                host_platform& platform;
                unsigned module_state;
                ~host_code() { platform.leave_service(module_state); }
            } scope{s->platform(), s->platform().enter_service()};
            body(*s);
        }
    } catch (...) {
        // A service never throws back into the module.
    }
}

// ----- the table's entries

ELEMENT_HEADER* PANEL_API svc_element_list_query(ELEMENT_HEADER* e) {
    ELEMENT_HEADER* r = nullptr;
    guarded([&](simulator& s) { r = s.element_list_query(e); });
    return r;
}
void PANEL_API svc_element_list_install(ELEMENT_HEADER* e, HMODULE m) {
    guarded([&](simulator& s) { s.element_list_install(e, m); });
}
void PANEL_API svc_element_list_initialize(ELEMENT_HEADER* e) {
    guarded([&](simulator& s) { s.element_list_initialize(e); });
}
void PANEL_API svc_element_list_update(ELEMENT_HEADER* e) {
    guarded([&](simulator& s) { s.element_list_update(e); });
}
void PANEL_API svc_element_list_generate(ELEMENT_HEADER* e, UINT32 phase) {
    guarded([&](simulator& s) { s.element_list_generate(e, phase); });
}
void PANEL_API svc_element_list_plot(ELEMENT_HEADER* e) {
    guarded([&](simulator& s) { s.element_list_plot(e); });
}
void PANEL_API svc_element_list_erase(ELEMENT_HEADER* e) {
    guarded([&](simulator& s) { s.element_list_erase(e); });
}
void PANEL_API svc_element_list_kill(ELEMENT_HEADER* e) {
    guarded([&](simulator& s) { s.element_list_kill(e); });
}
void PANEL_API svc_mouse_list_install(MOUSERECT* list, GAUGEHDR* g, PIXPOINT* size) {
    guarded([&](simulator& s) { s.mouse_list_install(list, g, size); });
}
void PANEL_API svc_mouse_list_register(MOUSERECT* list, GAUGEHDR* g) {
    guarded([&](simulator& s) { s.mouse_list_register(list, g); });
}
void PANEL_API svc_mouse_list_unregister(MOUSERECT* list, GAUGEHDR* g) {
    guarded([&](simulator& s) { s.mouse_list_unregister(list, g); });
}
BOOL PANEL_API svc_panel_window_toggle(UINT32 id) {
    BOOL r = FALSE;
    guarded([&](simulator& s) { r = s.panel_window_toggle(id); });
    return r;
}
BOOL PANEL_API svc_trigger_key_event(ID32 id, UINT32 value) {
    BOOL r = FALSE;
    guarded([&](simulator& s) { r = s.trigger_key_event(id, value); });
    return r;
}
void PANEL_API svc_lookup_var(MODULE_VAR* var) {
    guarded([&](simulator& s) { s.lookup_var(var); });
}

// Slots no module of ours calls: their arguments are unknown, so they take
// none and only record that they were reached.
template <int Slot> void PANEL_API svc_reserved() {
    guarded([](simulator& s) { s.reserved_service(Slot); });
}

template <int First, std::size_t... I>
void fill_reserved(RESERVED_SERVICE_FN* slots, std::index_sequence<I...>) {
    ((slots[I] = &svc_reserved<First + static_cast<int>(I)>), ...);
}

PANELS make_table() {
    PANELS t{};
    fill_reserved<0>(t.reserved_low, std::make_index_sequence<PANEL_SERVICES_RESERVED_LOW>{});
    t.element_list_query = svc_element_list_query;
    t.element_list_install = svc_element_list_install;
    t.element_list_initialize = svc_element_list_initialize;
    t.element_list_update = svc_element_list_update;
    t.element_list_generate = svc_element_list_generate;
    t.element_list_plot = svc_element_list_plot;
    t.element_list_erase = svc_element_list_erase;
    t.element_list_kill = svc_element_list_kill;
    t.mouse_list_install = svc_mouse_list_install;
    t.mouse_list_register = svc_mouse_list_register;
    t.mouse_list_unregister = svc_mouse_list_unregister;
    t.panel_window_toggle = svc_panel_window_toggle;
    t.trigger_key_event = svc_trigger_key_event;
    fill_reserved<offsetof(PANELS, reserved_mid) / sizeof(void*)>(t.reserved_mid,
                                                                  std::make_index_sequence<3>{});
    t.lookup_var = svc_lookup_var;
    fill_reserved<offsetof(PANELS, reserved_high) / sizeof(void*)>(t.reserved_high,
                                                                   std::make_index_sequence<8>{});
    return t;
}

} // namespace

PANELS* services_table() {
    static PANELS table = make_table();
    return &table;
}

} // namespace host
