// A panel-services table that logs, for driving a gauge module's routines as
// the simulator would: in the native unit tests against the module's objects,
// and in the Wine test programs against the real DLL. Every call is one line,
// the service's name and then its arguments: records by the name the test gave
// them in `record_names` (their address otherwise, "null" for none), numbers
// in decimal. lookup_var answers from `sim_values`, element_list_install sets
// up the element's image as the simulator does, panel_window_toggle answers
// `window_toggle_result`. Slots a table leaves null stay null, so a call
// through a slot the module should not use ends the test.
#pragma once

#include "panel.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace logging_services {

struct call {
    std::string line;
    const void* record; // the first record the service was given, if any
    std::size_t mark;   // what `mark_source` answered when the call came
};

inline std::vector<call> service_log;
inline std::map<const void*, std::string> record_names;
inline std::map<ID32, FLOAT64> sim_values;
// Each module variable record as lookup_var first saw it, byte by byte.
inline std::map<ID32, std::vector<unsigned char>> first_seen_vars;
// The image element_list_install hands the element it installs.
inline IMAGE installed_image{};
inline bool install_sets_image = true;
inline ELEMENT_HEADER query_answer{};
inline BOOL window_toggle_result = TRUE;
// A count of the test's own, such as the platform stand-in's calls, kept
// with each call so that a test can tell what came before it.
inline std::size_t (*mark_source)() = nullptr;

inline std::string name_of(const void* record) {
    if (record == nullptr) return "null";
    auto it = record_names.find(record);
    if (it != record_names.end()) return it->second;
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (auto v = reinterpret_cast<std::uintptr_t>(record); v != 0; v >>= 4)
        text.insert(text.begin(), digits[v & 0xF]);
    return "0x" + text;
}

inline void add(const void* record, std::string line) {
    service_log.push_back({std::move(line), record, mark_source != nullptr ? mark_source() : 0});
}

inline ELEMENT_HEADER* PANEL_API element_list_query(ELEMENT_HEADER* e) {
    add(e, "element_list_query " + name_of(e));
    return &query_answer;
}
inline void PANEL_API element_list_install(ELEMENT_HEADER* e, HMODULE module) {
    add(e, "element_list_install " + name_of(e) + " " + name_of(module));
    // The gauges' lists start with a static image, the header its first member.
    if (install_sets_image && e != nullptr)
        reinterpret_cast<ELEMENT_STATIC_IMAGE*>(e)->image_data.final_image = &installed_image;
}
inline void PANEL_API element_list_initialize(ELEMENT_HEADER* e) {
    add(e, "element_list_initialize " + name_of(e));
}
inline void PANEL_API element_list_update(ELEMENT_HEADER* e) {
    add(e, "element_list_update " + name_of(e));
}
inline void PANEL_API element_list_generate(ELEMENT_HEADER* e, UINT32 phase) {
    add(e, "element_list_generate " + name_of(e) + " " + std::to_string(phase));
}
inline void PANEL_API element_list_plot(ELEMENT_HEADER* e) {
    add(e, "element_list_plot " + name_of(e));
}
inline void PANEL_API element_list_kill(ELEMENT_HEADER* e) {
    add(e, "element_list_kill " + name_of(e));
}
// The size as "installed_image WxH" when it is the installed image's own.
inline void PANEL_API mouse_list_install(MOUSERECT* list, GAUGEHDR* gauge, PIXPOINT* size) {
    std::string line = "mouse_list_install " + name_of(list) + " " + name_of(gauge);
    if (size == nullptr) {
        line += " null";
    } else {
        line += size == &installed_image.dim ? " installed_image " : " other ";
        line += std::to_string(size->x) + "x" + std::to_string(size->y);
    }
    add(list, std::move(line));
}
inline void PANEL_API mouse_list_register(MOUSERECT* list, GAUGEHDR* gauge) {
    add(list, "mouse_list_register " + name_of(list) + " " + name_of(gauge));
}
inline void PANEL_API mouse_list_unregister(MOUSERECT* list, GAUGEHDR* gauge) {
    add(list, "mouse_list_unregister " + name_of(list) + " " + name_of(gauge));
}
inline BOOL PANEL_API panel_window_toggle(UINT32 window_id) {
    add(nullptr, "panel_window_toggle " + std::to_string(window_id));
    return window_toggle_result;
}
inline BOOL PANEL_API trigger_key_event(ID32 event, UINT32 value) {
    add(nullptr, "trigger_key_event " + std::to_string(event) + " " + std::to_string(value));
    return TRUE;
}
inline void PANEL_API lookup_var(MODULE_VAR* var) {
    add(var, "lookup_var " + name_of(var) + " " + std::to_string(var->id));
    const auto* bytes = reinterpret_cast<const unsigned char*>(var);
    if (first_seen_vars.count(var->id) == 0)
        first_seen_vars[var->id].assign(bytes, bytes + sizeof *var);
    var->value = sim_values[var->id];
}

// An empty log and the answers as at the start, the installed image of
// `installed_size`.
inline void reset(PIXPOINT installed_size = {}) {
    service_log.clear();
    record_names.clear();
    sim_values.clear();
    first_seen_vars.clear();
    installed_image = IMAGE{};
    installed_image.dim = installed_size;
    install_sets_image = true;
    query_answer = ELEMENT_HEADER{};
    window_toggle_result = TRUE;
    mark_source = nullptr;
}

// Every service the gauge modules call, logging, after reset().
inline PANELS table(PIXPOINT installed_size = {}) {
    reset(installed_size);
    PANELS services{};
    services.element_list_query = element_list_query;
    services.element_list_install = element_list_install;
    services.element_list_initialize = element_list_initialize;
    services.element_list_update = element_list_update;
    services.element_list_generate = element_list_generate;
    services.element_list_plot = element_list_plot;
    services.element_list_kill = element_list_kill;
    services.mouse_list_install = mouse_list_install;
    services.mouse_list_register = mouse_list_register;
    services.mouse_list_unregister = mouse_list_unregister;
    services.panel_window_toggle = panel_window_toggle;
    services.trigger_key_event = trigger_key_event;
    services.lookup_var = lookup_var;
    return services;
}

// The calls to `service` in order, or every call without one.
inline std::vector<call> calls_of(std::string_view service = {}) {
    std::vector<call> found;
    for (const call& c : service_log) {
        const std::string_view line = c.line;
        if (service.empty() || (line.substr(0, service.size()) == service &&
                                line.size() > service.size() && line[service.size()] == ' '))
            found.push_back(c);
    }
    return found;
}

// The lines of calls_of(service).
inline std::vector<std::string> lines(std::string_view service = {}) {
    std::vector<std::string> found;
    for (const call& c : calls_of(service))
        found.push_back(c.line);
    return found;
}

} // namespace logging_services
