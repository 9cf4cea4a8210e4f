#include "session/keys.h"

#include <cctype>
#include <cstring>
#include <iterator>

namespace host {

namespace {

constexpr std::uint8_t VK_SHIFT_KEY = 0x10, VK_CONTROL_KEY = 0x11, VK_MENU_KEY = 0x12;

const key_info named_keys[] = {
    {"RETURN", 0x1C, 0x0D, 0x0D},
    {"NUMPADENTER", 0x9C, 0x0D, 0x0D},
    {"BACK", 0x0E, 0x08, 0x08},
    {"TAB", 0x0F, 0x09, 0x09},
    {"SPACE", 0x39, 0x20, 0x20},
    {"ESCAPE", 0x01, 0x1B, 0x1B},
    {"UP", 0xC8, 0x26, 0x26},
    {"DOWN", 0xD0, 0x28, 0x28},
    {"LEFT", 0xCB, 0x25, 0x25},
    {"RIGHT", 0xCD, 0x27, 0x27},
    {"HOME", 0xC7, 0x24, 0x24},
    {"END", 0xCF, 0x23, 0x23},
    {"DELETE", 0xD3, 0x2E, 0x2E},
    {"CAPITAL", 0x3A, 0x14, 0x14},
    {"LSHIFT", 0x2A, 0xA0, VK_SHIFT_KEY},
    {"RSHIFT", 0x36, 0xA1, VK_SHIFT_KEY},
    {"LCONTROL", 0x1D, 0xA2, VK_CONTROL_KEY},
    {"RCONTROL", 0x9D, 0xA3, VK_CONTROL_KEY},
    {"LMENU", 0x38, 0xA4, VK_MENU_KEY},
    {"RMENU", 0xB8, 0xA5, VK_MENU_KEY},
    {"MINUS", 0x0C, 0xBD, 0xBD},
    {"EQUALS", 0x0D, 0xBB, 0xBB},
    {"COMMA", 0x33, 0xBC, 0xBC},
    {"PERIOD", 0x34, 0xBE, 0xBE},
    {"SLASH", 0x35, 0xBF, 0xBF},
    {"NUMPAD0", 0x52, 0x60, 0x60},
    {"NUMPAD1", 0x4F, 0x61, 0x61},
    {"NUMPAD2", 0x50, 0x62, 0x62},
    {"NUMPAD3", 0x51, 0x63, 0x63},
    {"NUMPAD4", 0x4B, 0x64, 0x64},
    {"NUMPAD5", 0x4C, 0x65, 0x65},
    {"NUMPAD6", 0x4D, 0x66, 0x66},
    {"NUMPAD7", 0x47, 0x67, 0x67},
    {"NUMPAD8", 0x48, 0x68, 0x68},
    {"NUMPAD9", 0x49, 0x69, 0x69},
    {"F1", 0x3B, 0x70, 0x70},
    {"F2", 0x3C, 0x71, 0x71},
    {"F3", 0x3D, 0x72, 0x72},
    {"F4", 0x3E, 0x73, 0x73},
    {"F5", 0x3F, 0x74, 0x74},
    {"F6", 0x40, 0x75, 0x75},
    {"F7", 0x41, 0x76, 0x76},
    {"F8", 0x42, 0x77, 0x77},
    {"F9", 0x43, 0x78, 0x78},
    {"F10", 0x44, 0x79, 0x79},
};

// DirectInput scan codes of the letters A..Z and the digits 0..9.
constexpr std::uint8_t letter_scan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                          0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                          0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
constexpr std::uint8_t digit_scan[10] = {0x0B, 0x02, 0x03, 0x04, 0x05,
                                         0x06, 0x07, 0x08, 0x09, 0x0A};

const char* const letter_names[26] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                      "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                      "S", "T", "U", "V", "W", "X", "Y", "Z"};
const char* const digit_names[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

} // namespace

std::optional<key_info> key_for_character(char c) {
    auto u = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
    if (u >= 'A' && u <= 'Z') return key_info{letter_names[u - 'A'], letter_scan[u - 'A'], u, u};
    if (u >= '0' && u <= '9') return key_info{digit_names[u - '0'], digit_scan[u - '0'], u, u};
    return std::nullopt;
}

std::optional<key_info> find_key(const std::string& name) {
    if (name.size() == 1 && std::isupper(static_cast<unsigned char>(name[0])))
        return key_for_character(name[0]);
    if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0])))
        return key_for_character(name[0]);
    for (const key_info& k : named_keys)
        if (name == k.name) return k;
    return std::nullopt;
}

std::uint8_t generic_modifier(std::uint8_t virtual_key) {
    switch (virtual_key) {
    case 0xA0:
    case 0xA1:
        return VK_SHIFT_KEY;
    case 0xA2:
    case 0xA3:
        return VK_CONTROL_KEY;
    case 0xA4:
    case 0xA5:
        return VK_MENU_KEY;
    default:
        return 0;
    }
}

} // namespace host
