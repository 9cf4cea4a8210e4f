// A panel-services table whose every service the modules call throws, as a
// host's C++ service might: what the guard of every function the simulator
// calls must keep inside the module.
#pragma once

#include "panel.h"

#include <stdexcept>

namespace throwing_services {

[[noreturn]] inline void fail() {
    throw std::runtime_error("service failed");
}

inline PANELS table() {
    PANELS t{};
    t.element_list_query = [](ELEMENT_HEADER*) -> ELEMENT_HEADER* { fail(); };
    t.element_list_install = [](ELEMENT_HEADER*, HMODULE) { fail(); };
    t.element_list_initialize = [](ELEMENT_HEADER*) { fail(); };
    t.element_list_update = [](ELEMENT_HEADER*) { fail(); };
    t.element_list_generate = [](ELEMENT_HEADER*, UINT32) { fail(); };
    t.element_list_plot = [](ELEMENT_HEADER*) { fail(); };
    t.element_list_kill = [](ELEMENT_HEADER*) { fail(); };
    t.mouse_list_install = [](MOUSERECT*, GAUGEHDR*, PIXPOINT*) { fail(); };
    t.mouse_list_register = [](MOUSERECT*, GAUGEHDR*) { fail(); };
    t.mouse_list_unregister = [](MOUSERECT*, GAUGEHDR*) { fail(); };
    t.panel_window_toggle = [](UINT32) -> BOOL { fail(); };
    t.trigger_key_event = [](ID32, UINT32) -> BOOL { fail(); };
    t.lookup_var = [](MODULE_VAR*) { fail(); };
    return t;
}

} // namespace throwing_services
