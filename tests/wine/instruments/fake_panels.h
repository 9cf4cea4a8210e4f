// A panel-services table for driving a loaded module's routines as the
// simulator would: every service the gauge modules use, at its byte offset,
// logging its calls; lookup_var answers from `sim_values`. The other slots
// stay null, so a call through a wrong slot ends the test.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace fake_panels {

struct call {
    std::string service;
    const void* first;
    const void* second;
    std::uintptr_t third;
};

inline std::vector<call> log;
inline std::map<std::uint32_t, double> sim_values;
// What element_list_install sets up: the background's final image (the
// element's word at 60) with its pixel size at 12 in the image.
inline unsigned char installed_image[64];
inline unsigned char query_answer[64];
// The first bytes of each module variable record as lookup_var first saw it.
inline std::map<std::uint32_t, std::vector<unsigned char>> first_seen_vars;

inline void add(const char* service, const void* a, const void* b = nullptr, std::uintptr_t c = 0) {
    log.push_back({service, a, b, c});
}

inline void* __stdcall element_list_query(void* e) {
    add("element_list_query", e);
    return query_answer;
}
inline void __stdcall element_list_install(void* e, HMODULE module) {
    add("element_list_install", e, module);
    void* image = installed_image;
    std::memcpy(static_cast<unsigned char*>(e) + 60, &image, 4);
}
inline void __stdcall element_list_initialize(void* e) {
    add("element_list_initialize", e);
}
inline void __stdcall element_list_update(void* e) {
    add("element_list_update", e);
}
inline void __stdcall element_list_generate(void* e, std::uint32_t phase) {
    add("element_list_generate", e, nullptr, phase);
}
inline void __stdcall element_list_plot(void* e) {
    add("element_list_plot", e);
}
inline void __stdcall element_list_kill(void* e) {
    add("element_list_kill", e);
}
inline void __stdcall mouse_list_install(void* list, void* gauge, void* size) {
    add("mouse_list_install", list, gauge, reinterpret_cast<std::uintptr_t>(size));
}
inline void __stdcall mouse_list_register(void* list, void* gauge) {
    add("mouse_list_register", list, gauge);
}
inline void __stdcall mouse_list_unregister(void* list, void* gauge) {
    add("mouse_list_unregister", list, gauge);
}
inline BOOL __stdcall trigger_key_event(std::uint32_t event, std::uint32_t value) {
    add("trigger_key_event", reinterpret_cast<const void*>(std::uintptr_t{event}), nullptr, value);
    return TRUE;
}
inline void __stdcall lookup_var(void* var) {
    std::uint32_t id;
    std::memcpy(&id, var, 4);
    add("lookup_var", var, nullptr, id);
    auto* bytes = static_cast<unsigned char*>(var);
    if (!first_seen_vars.count(id)) first_seen_vars[id].assign(bytes, bytes + 32);
    double value = sim_values[id];
    std::memcpy(bytes + 16, &value, 8);
}

// The table by byte offset, as the simulator lays it out.
inline void* table[64];

inline void* build() {
    auto slot = [](std::size_t offset, void* fn) { table[offset / 4] = fn; };
    slot(0x60, reinterpret_cast<void*>(element_list_query));
    slot(0x64, reinterpret_cast<void*>(element_list_install));
    slot(0x68, reinterpret_cast<void*>(element_list_initialize));
    slot(0x6C, reinterpret_cast<void*>(element_list_update));
    slot(0x70, reinterpret_cast<void*>(element_list_generate));
    slot(0x74, reinterpret_cast<void*>(element_list_plot));
    slot(0x7C, reinterpret_cast<void*>(element_list_kill));
    slot(0x80, reinterpret_cast<void*>(mouse_list_install));
    slot(0x84, reinterpret_cast<void*>(mouse_list_register));
    slot(0x88, reinterpret_cast<void*>(mouse_list_unregister));
    slot(0x90, reinterpret_cast<void*>(trigger_key_event));
    slot(0xA0, reinterpret_cast<void*>(lookup_var));
    return table;
}

} // namespace fake_panels
