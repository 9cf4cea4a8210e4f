// The trace lines the hosts print on standard output, one per event.
#pragma once

#include <cstdint>
#include <string>

namespace host {

std::string key_event_line(std::uint32_t event_id, std::uint32_t value);
std::string window_toggle_line(std::uint32_t window_id);
std::string sim_key_line(unsigned virtual_key);
// A hook a module asked for and did not get: its type, and whether the call
// named a module ("module") or none ("null").
std::string hook_refused_line(int hook_type, bool named_a_module);
std::string text_line(float x, float y, std::uint32_t argb, const std::string& text);
std::string value_line(std::uint32_t resource_id, double value);
std::string value_line(std::uint32_t resource_id, double x, double y);
// A line of an instance placed with a name of its own: "NAME: LINE".
std::string instance_line(const std::string& instance, const std::string& line);

} // namespace host
