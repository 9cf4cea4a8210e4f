// The module-wide values of keyboard capture and the keystroke poll: the
// DirectInput objects and the hook of one capture, the handles they were
// made with, the last failure text and the key state of the last read.
#pragma once

#include "state/gauge_state.h"
#include "win_api.h"

#include <array>
#include <bitset>
#include <cstdint>

namespace vostrel {

inline constexpr std::size_t KEY_STATE_SIZE = 256;
using key_state = std::array<BYTE, KEY_STATE_SIZE>;

// When a held Backspace next removes a letter, on GetTickCount's clock, and
// the time between two removals; set at each press.
struct backspace_repeat {
    DWORD next_ms = 0;
    DWORD interval_ms = 0;
};

struct keyboard_values {
    IDirectInput8A* direct_input = nullptr;
    IDirectInputDevice8A* keyboard_device = nullptr;
    HWND sim_window = nullptr;
    HMODULE module_handle = nullptr;
    // Kept after removal; only hook_installed tells whether it is in place.
    HHOOK keyboard_hook = nullptr;
    std::int32_t hook_installed = 0;
    // Failure text of the last failed device open: the one diagnostic value,
    // for a debugger and the tests; nothing in the module reads or shows it.
    text input_error_text;
    // Key state of the last successful read, by DirectInput scan code.
    key_state prev_key_state = {};
    // Keys, by scan code, whose press the hook withheld: their repeats and
    // their release are withheld too, so the simulator sees a key's messages
    // whole or not at all. Emptied when the hook is installed.
    std::bitset<KEY_STATE_SIZE> withheld_keys;
    backspace_repeat backspace;
};

inline keyboard_values keyboard;

} // namespace vostrel
