#include "input/keyboard_hook.h"

#include "callback_guard.h"
#include "state/keyboard_values.h"
#include "input/sim_handles.h"

namespace vostrel {

namespace {

constexpr int VK_KEY_S = 0x53;
constexpr int VK_KEY_G = 0x47;
constexpr int VK_KEY_Z = 0x5A;
constexpr LRESULT WITHHOLD = 1;

bool down(SHORT key_state) {
    return key_state < 0;
}

// All three modifiers are asked, in this order, before any is tested.
bool modifier_down() {
    const SHORT shift = GetKeyState(VK_SHIFT);
    const SHORT control = GetKeyState(VK_CONTROL);
    const SHORT alt = GetKeyState(VK_MENU);
    return down(shift) || down(control) || down(alt);
}

// Down or toggled; the asking stops at the first key that is.
bool withholding_key_active() {
    return GetKeyState(VK_KEY_S) != 0 || GetKeyState(VK_KEY_G) != 0 || GetKeyState(VK_KEY_Z) != 0;
}

} // namespace

void set_keyboard_hook(std::int32_t on) {
    refresh_sim_window();
    refresh_module_handle();
    if (on == keyboard.hook_installed) return;
    if (on != 0) {
        keyboard.keyboard_hook = SetWindowsHookExA(WH_KEYBOARD, keyboard_hook_proc,
                                                   keyboard.module_handle, GetCurrentThreadId());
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
        if (code >= 0 && !modifier_down() && withholding_key_active()) return WITHHOLD;
        return CallNextHookEx(keyboard.keyboard_hook, code, wparam & 0xFFFF, lparam);
    });
}

} // namespace vostrel
