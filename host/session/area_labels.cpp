#include "area_labels.h"

#include <cstdio>

namespace host {
namespace {

struct known_area {
    const char* gauge;
    std::size_t index;
    const char* function;
};

constexpr known_area KNOWN_AREAS[] = {
    {"V2", 2, "mouse_airport_page"},
    {"V2", 5, "mouse_navaid_page"},
    {"V2", 8, "mouse_up"},
    {"V2", 11, "mouse_down"},
    {"V2", 14, "mouse_enter"},
    {"V2", 17, "mouse_capture_toggle"},
    {"V2_OPEN", 1, "mouse_window_toggle"},
    {"KVB Flaps", 1, "mouse_flaps_0"},
    {"KVB Flaps", 2, "mouse_flaps_1"},
    {"KVB Flaps", 3, "mouse_flaps_2"},
    {"KVB Flaps", 4, "mouse_flaps_3"},
};

} // namespace

std::string area_label(const std::string& gauge_name, std::size_t index, const MOUSERECT& entry) {
    if (entry.rect_type != MOUSE_RECT_CHILD) return {};
    for (const known_area& k : KNOWN_AREAS)
        if (gauge_name == k.gauge && index == k.index) return k.function;
    char text[48];
    if (entry.mouse_function == nullptr && entry.event_id != 0)
        std::snprintf(text, sizeof text, "area %zu event 0x%X", index, entry.event_id);
    else
        std::snprintf(text, sizeof text, "area %zu", index);
    return text;
}

} // namespace host
