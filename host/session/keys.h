// Keys by their DirectInput names (without DIK_): the DirectInput scan code
// the module reads, the virtual key a host injects, and the virtual key the
// window's key message carries (the generic one for Shift, Ctrl and Alt).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace host {

struct key_info {
    const char* name;
    std::uint8_t scan_code;   // DirectInput: bit 7 set for extended keys
    std::uint8_t virtual_key; // what SendInput and GetKeyState take (VK_LSHIFT, ...)
    std::uint8_t message_key; // wParam of WM_KEYDOWN (VK_SHIFT, ...)

    // The keyboard's own scan code and whether it is an extended key.
    std::uint8_t hardware_scan() const { return scan_code & 0x7F; }
    bool extended() const { return (scan_code & 0x80) != 0; }
};

std::optional<key_info> find_key(const std::string& name);
// The key that types a letter or digit ('a' and 'A' both give A).
std::optional<key_info> key_for_character(char c);

// VK_SHIFT, VK_CONTROL or VK_MENU for a left or right modifier; 0 for others.
std::uint8_t generic_modifier(std::uint8_t virtual_key);

} // namespace host
