#include "input/poll.h"

#include "state/gauge_state.h"
#include "input/capture.h"
#include "input/keyboard_device.h"
#include "state/keyboard_values.h"

#include <utility>

namespace vostrel {

namespace {

struct text_key {
    BYTE scan_code;
    char character;
};

// Processing order: letters, then 0, then 1 to 9. Keys new in the same poll
// are appended in this order, not in the order they were pressed.
constexpr text_key TEXT_KEYS[] = {
    {DIK_A, 'A'}, {DIK_B, 'B'}, {DIK_C, 'C'}, {DIK_D, 'D'}, {DIK_E, 'E'}, {DIK_F, 'F'},
    {DIK_G, 'G'}, {DIK_H, 'H'}, {DIK_I, 'I'}, {DIK_J, 'J'}, {DIK_K, 'K'}, {DIK_L, 'L'},
    {DIK_M, 'M'}, {DIK_N, 'N'}, {DIK_O, 'O'}, {DIK_P, 'P'}, {DIK_Q, 'Q'}, {DIK_R, 'R'},
    {DIK_S, 'S'}, {DIK_T, 'T'}, {DIK_U, 'U'}, {DIK_V, 'V'}, {DIK_W, 'W'}, {DIK_X, 'X'},
    {DIK_Y, 'Y'}, {DIK_Z, 'Z'}, {DIK_0, '0'}, {DIK_1, '1'}, {DIK_2, '2'}, {DIK_3, '3'},
    {DIK_4, '4'}, {DIK_5, '5'}, {DIK_6, '6'}, {DIK_7, '7'}, {DIK_8, '8'}, {DIK_9, '9'},
};

// Right Alt is not among them.
constexpr BYTE SUPPRESSING_MODIFIERS[] = {DIK_LSHIFT, DIK_RSHIFT, DIK_LCONTROL, DIK_RCONTROL,
                                          DIK_LMENU};

constexpr BYTE KEY_DOWN = 0x80;

bool is_down(const key_state& s, BYTE key) {
    return (s[key] & KEY_DOWN) != 0;
}

bool newly_pressed(const key_state& s, BYTE key) {
    return is_down(s, key) && !is_down(keyboard.prev_key_state, key);
}

bool modifier_held(const key_state& s) {
    for (BYTE key : SUPPRESSING_MODIFIERS)
        if (is_down(s, key)) return true;
    return false;
}

void interpret_keys(const key_state& s) {
    text typed = state.typed_ident;
    for (const text_key& key : TEXT_KEYS)
        if (newly_pressed(s, key.scan_code)) typed += key.character;
    // Backspace acts on its level: held, it removes one character per poll.
    if (is_down(s, DIK_BACK) && typed != empty_text) typed.pop_back();
    state.typed_ident = std::move(typed);

    if (newly_pressed(s, DIK_UP)) state.up_request = 1;
    if (newly_pressed(s, DIK_DOWN)) state.down_request = 1;

    // Enter acts on its level too, so one already down when capture starts
    // ends that capture at its first read.
    if (is_down(s, DIK_RETURN) || is_down(s, DIK_NUMPADENTER)) {
        state.enter_request = 1;
        capture_stop_sequence();
    }
}

} // namespace

void poll_keyboard() {
    key_state s{};
    if (!read_keyboard_state(s)) return;
    if (!modifier_held(s)) interpret_keys(s);
    // Also after a suppressed poll: a key pressed under a modifier is not
    // typed when the modifier is let go.
    keyboard.prev_key_state = s;
}

} // namespace vostrel
