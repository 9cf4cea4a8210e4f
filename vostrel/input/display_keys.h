// The keys the display reads, by DirectInput scan code: the poll turns them
// into characters and requests, and the hook keeps their messages from the
// simulator while capture is on, so the two always agree on what is the
// display's.
#pragma once

#include "win_api.h"

#include <algorithm>
#include <iterator>

namespace vostrel {

struct text_key {
    BYTE scan_code;
    char character;
};

// Processing order: letters, then 0, then 1 to 9. Keys new in the same poll
// are appended in this order, not in the order they were pressed.
inline constexpr text_key TEXT_KEYS[] = {
    {DIK_A, 'A'}, {DIK_B, 'B'}, {DIK_C, 'C'}, {DIK_D, 'D'}, {DIK_E, 'E'}, {DIK_F, 'F'},
    {DIK_G, 'G'}, {DIK_H, 'H'}, {DIK_I, 'I'}, {DIK_J, 'J'}, {DIK_K, 'K'}, {DIK_L, 'L'},
    {DIK_M, 'M'}, {DIK_N, 'N'}, {DIK_O, 'O'}, {DIK_P, 'P'}, {DIK_Q, 'Q'}, {DIK_R, 'R'},
    {DIK_S, 'S'}, {DIK_T, 'T'}, {DIK_U, 'U'}, {DIK_V, 'V'}, {DIK_W, 'W'}, {DIK_X, 'X'},
    {DIK_Y, 'Y'}, {DIK_Z, 'Z'}, {DIK_0, '0'}, {DIK_1, '1'}, {DIK_2, '2'}, {DIK_3, '3'},
    {DIK_4, '4'}, {DIK_5, '5'}, {DIK_6, '6'}, {DIK_7, '7'}, {DIK_8, '8'}, {DIK_9, '9'},
};

// The keys that make requests or edit the text without adding to it.
inline constexpr BYTE REQUEST_KEYS[] = {DIK_BACK, DIK_UP, DIK_DOWN, DIK_RETURN, DIK_NUMPADENTER};

// Held, any of these keeps the poll from acting on any key; right Alt is not
// among them.
inline constexpr BYTE SUPPRESSING_MODIFIERS[] = {DIK_LSHIFT, DIK_RSHIFT, DIK_LCONTROL, DIK_RCONTROL,
                                                 DIK_LMENU};

constexpr bool is_display_key(BYTE scan_code) {
    return std::any_of(std::begin(TEXT_KEYS), std::end(TEXT_KEYS),
                       [&](const text_key& k) { return k.scan_code == scan_code; }) ||
           std::find(std::begin(REQUEST_KEYS), std::end(REQUEST_KEYS), scan_code) !=
               std::end(REQUEST_KEYS);
}

} // namespace vostrel
