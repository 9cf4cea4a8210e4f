// A panel-services table for the version-610 gauges' unit tests: every call
// is logged as a line naming the records it was given, lookup_var answers
// from `sim_values`, and element_list_install sets up the background's image
// as the simulator would.
#pragma once

#include "panel.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace logging_services {

inline std::vector<std::string> service_log;
inline std::map<ID32, FLOAT64> sim_values;
inline std::map<const void*, std::string> record_names;
inline IMAGE installed_image{};
inline bool install_sets_image = true;
inline ELEMENT_STATIC_IMAGE* installed_background = nullptr;
inline ELEMENT_HEADER query_answer{};

inline std::string name_of(const void* record) {
    auto it = record_names.find(record);
    return it == record_names.end() ? "?" : it->second;
}

inline ELEMENT_HEADER* PANEL_API query(ELEMENT_HEADER* e) {
    service_log.push_back("query " + name_of(e));
    return &query_answer;
}
inline void PANEL_API install(ELEMENT_HEADER* e, HMODULE module) {
    service_log.push_back("install " + name_of(e) + " " +
                          std::to_string(reinterpret_cast<std::uintptr_t>(module)));
    if (install_sets_image && installed_background != nullptr)
        installed_background->image_data.final_image = &installed_image;
}
inline void PANEL_API initialize(ELEMENT_HEADER* e) {
    service_log.push_back("initialize " + name_of(e));
}
inline void PANEL_API update(ELEMENT_HEADER* e) {
    service_log.push_back("update " + name_of(e));
}
inline void PANEL_API generate(ELEMENT_HEADER* e, UINT32 phase) {
    service_log.push_back("generate " + name_of(e) + " " + std::to_string(phase));
}
inline void PANEL_API plot(ELEMENT_HEADER* e) {
    service_log.push_back("plot " + name_of(e));
}
inline void PANEL_API kill(ELEMENT_HEADER* e) {
    service_log.push_back("kill " + name_of(e));
}
inline void PANEL_API mouse_install(MOUSERECT* list, GAUGEHDR* gauge, PIXPOINT* size) {
    std::string where = size == &installed_image.dim ? "installed image" : "other";
    service_log.push_back("mouse_install " + name_of(list) + " " + name_of(gauge) + " " + where +
                          " " + std::to_string(size->x) + "x" + std::to_string(size->y));
}
inline void PANEL_API mouse_register(MOUSERECT* list, GAUGEHDR* gauge) {
    service_log.push_back("mouse_register " + name_of(list) + " " + name_of(gauge));
}
inline void PANEL_API mouse_unregister(MOUSERECT* list, GAUGEHDR* gauge) {
    service_log.push_back("mouse_unregister " + name_of(list) + " " + name_of(gauge));
}
inline BOOL PANEL_API key_event(ID32 event, UINT32 value) {
    service_log.push_back("key_event " + std::to_string(event) + " " + std::to_string(value));
    return TRUE;
}
inline void PANEL_API lookup(MODULE_VAR* var) {
    service_log.push_back("lookup_var " + std::to_string(var->id));
    var->value = sim_values[var->id];
}

// Every service the gauges call, logging; the log and values start empty.
// `background` is the element whose installed image the install sets up,
// of `size`.
inline PANELS table(ELEMENT_STATIC_IMAGE* background, PIXPOINT size) {
    service_log.clear();
    sim_values.clear();
    installed_image = IMAGE{};
    installed_image.dim = size;
    install_sets_image = true;
    installed_background = background;
    PANELS services{};
    services.element_list_query = query;
    services.element_list_install = install;
    services.element_list_initialize = initialize;
    services.element_list_update = update;
    services.element_list_generate = generate;
    services.element_list_plot = plot;
    services.element_list_kill = kill;
    services.mouse_list_install = mouse_install;
    services.mouse_list_register = mouse_register;
    services.mouse_list_unregister = mouse_unregister;
    services.trigger_key_event = key_event;
    services.lookup_var = lookup;
    return services;
}

} // namespace logging_services
