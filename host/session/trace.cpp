#include "session/trace.h"

#include <cstdio>

namespace host {

namespace {

std::string number(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

} // namespace

std::string key_event_line(std::uint32_t event_id, std::uint32_t value) {
    return "key_event " + std::to_string(event_id) + " " + std::to_string(value);
}

std::string window_toggle_line(std::uint32_t window_id) {
    return "window_toggle " + std::to_string(window_id);
}

std::string sim_key_line(unsigned virtual_key) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "sim_key 0x%02X", virtual_key & 0xFFu);
    return buffer;
}

std::string hook_refused_line(int hook_type, bool named_a_module) {
    return "hook_refused " + std::to_string(hook_type) + (named_a_module ? " module" : " null");
}

std::string text_line(float x, float y, std::uint32_t argb, const std::string& text) {
    char colour[16];
    std::snprintf(colour, sizeof colour, "%08X", static_cast<unsigned>(argb));
    return "text " + number(x) + " " + number(y) + " " + colour + " \"" + text + "\"";
}

std::string value_line(std::uint32_t resource_id, double value) {
    return "value " + std::to_string(resource_id) + " " + number(value);
}

std::string value_line(std::uint32_t resource_id, double x, double y) {
    return "value " + std::to_string(resource_id) + " " + number(x) + " " + number(y);
}

std::string instance_line(const std::string& instance, const std::string& line) {
    return instance + ": " + line;
}

} // namespace host
