#include "input/poll.h"

#include "state/gauge_state.h"
#include "input/backspace_repeat.h"
#include "input/capture.h"
#include "input/display_keys.h"
#include "input/keyboard_device.h"
#include "state/keyboard_values.h"

#include <algorithm>
#include <utility>

namespace vostrel {

namespace {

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
    // Backspace removes one letter when pressed, then repeats as the
    // keyboard would while it is held (backspace_repeat.h).
    if (is_down(s, DIK_BACK)) {
        const std::size_t removals = backspace_removals(newly_pressed(s, DIK_BACK));
        typed.resize(typed.size() - std::min(removals, typed.size()));
    }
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
    const bool acted = !modifier_held(s);
    if (acted) interpret_keys(s);
    // A Backspace that no poll saw pressed (it went down under a modifier,
    // or before this capture) does not repeat: it is a new press when it is
    // pressed again.
    if (!acted || !is_down(s, DIK_BACK)) keyboard.backspace = {};
    // Also after a suppressed poll: a key pressed under a modifier is not
    // typed when the modifier is let go.
    keyboard.prev_key_state = s;
}

} // namespace vostrel
