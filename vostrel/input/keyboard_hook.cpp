#include "input/keyboard_hook.h"

#include "callback_guard.h"
#include "input/display_keys.h"
#include "input/sim_handles.h"
#include "state/keyboard_values.h"

namespace vostrel {

namespace {

constexpr LRESULT WITHHOLD = 1;
constexpr int LPARAM_EXTENDED_BIT = 24;
constexpr int LPARAM_PREVIOUS_STATE_BIT = 30;
constexpr int LPARAM_RELEASE_BIT = 31;

bool down(SHORT key_state) {
    return key_state < 0;
}

bool bit(LPARAM lparam, int n) {
    return ((static_cast<std::uint32_t>(lparam) >> n) & 1u) != 0;
}

// The message's key as DirectInput names it: the keyboard's scan code, with
// bit 7 for an extended key (so keypad Enter is not Enter, nor keypad 8 Up).
BYTE scan_code_of(LPARAM lparam) {
    const auto scan = static_cast<BYTE>((static_cast<std::uint32_t>(lparam) >> 16) & 0x7Fu);
    return static_cast<BYTE>(scan | (bit(lparam, LPARAM_EXTENDED_BIT) ? 0x80 : 0x00));
}

// The modifiers the poll stops at: either Shift, either Control, left Alt.
// All three are asked, in this order, before any is tested.
bool modifier_down() {
    const SHORT shift = GetKeyState(VK_SHIFT);
    const SHORT control = GetKeyState(VK_CONTROL);
    const SHORT left_alt = GetKeyState(VK_LMENU);
    return down(shift) || down(control) || down(left_alt);
}

// Whether the message is the display's. A press is judged once, when it
// starts; its repeats and its release follow that judgement, so a key
// already held when the hook came still delivers its release. Only a
// message being removed from the queue (HC_ACTION) changes what is kept: a
// peek (HC_NOREMOVE) gets the same answer as the removal that follows.
bool withheld(int code, LPARAM lparam) {
    const BYTE key = scan_code_of(lparam);
    const bool removed = code == HC_ACTION;
    if (bit(lparam, LPARAM_RELEASE_BIT)) {
        if (!keyboard.withheld_keys[key]) return false;
        if (removed) keyboard.withheld_keys[key] = false;
        return true;
    }
    if (keyboard.withheld_keys[key]) return true;
    if (bit(lparam, LPARAM_PREVIOUS_STATE_BIT) || !is_display_key(key) || modifier_down())
        return false;
    if (removed) keyboard.withheld_keys[key] = true;
    return true;
}

} // namespace

void set_keyboard_hook(std::int32_t on) {
    refresh_sim_window();
    refresh_module_handle();
    if (on == keyboard.hook_installed) return;
    if (on != 0) {
        keyboard.withheld_keys.reset();
        keyboard.keyboard_hook = SetWindowsHookExA(WH_KEYBOARD, keyboard_hook_proc,
                                                   keyboard.module_handle, GetCurrentThreadId());
        // A thread hook of the calling process needs no module: where the
        // module's handle is refused (a path longer than Windows takes, say),
        // the hook is installed without it.
        if (keyboard.keyboard_hook == nullptr && keyboard.module_handle != nullptr)
            keyboard.keyboard_hook =
                SetWindowsHookExA(WH_KEYBOARD, keyboard_hook_proc, nullptr, GetCurrentThreadId());
        if (keyboard.keyboard_hook == nullptr) return;
        keyboard.hook_installed = 1;
    } else {
        UnhookWindowsHookEx(keyboard.keyboard_hook);
        keyboard.hook_installed = 0;
    }
}

// Called by the system, so guarded as the simulator's callbacks are; a
// message it could not judge goes on to the window.
LRESULT CALLBACK keyboard_hook_proc(int code, WPARAM wparam, LPARAM lparam) noexcept {
    return panel::guarded(LRESULT{0}, [&] {
        if (code >= 0 && withheld(code, lparam)) return WITHHOLD;
        return CallNextHookEx(keyboard.keyboard_hook, code, wparam & 0xFFFF, lparam);
    });
}

} // namespace vostrel
