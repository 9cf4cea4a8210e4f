#include "input/keyboard_device.h"

#include "input/sim_handles.h"

namespace vostrel {

namespace {

// A failed open step releases what the steps before it created; the guard
// does that on every way out unless the open went through.
class close_on_failure {
public:
    close_on_failure() = default;
    close_on_failure(const close_on_failure&) = delete;
    close_on_failure& operator=(const close_on_failure&) = delete;
    ~close_on_failure() {
        if (armed_) close_keyboard_device();
    }
    void dismiss() { armed_ = false; }

private:
    bool armed_ = true;
};

constexpr DWORD KEYBOARD_COOPERATION = DISCL_NONEXCLUSIVE | DISCL_FOREGROUND;

} // namespace

void open_keyboard_device() {
    refresh_sim_window();
    refresh_module_handle();
    if (FAILED(DirectInput8Create(keyboard.module_handle, 0x0800, IID_IDirectInput8A,
                                  reinterpret_cast<LPVOID*>(&keyboard.direct_input), nullptr))) {
        // Nothing was created, so nothing is released.
        keyboard.input_error_text = "DirectInput failed";
        return;
    }
    close_on_failure guard;
    if (FAILED(keyboard.direct_input->CreateDevice(GUID_SysKeyboard, &keyboard.keyboard_device,
                                                   nullptr))) {
        keyboard.input_error_text = "CreateDevice failed";
        return;
    }
    if (FAILED(keyboard.keyboard_device->SetDataFormat(&c_dfDIKeyboard))) {
        keyboard.input_error_text = "SetDataFormat failed";
        return;
    }
    if (FAILED(keyboard.keyboard_device->SetCooperativeLevel(keyboard.sim_window,
                                                             KEYBOARD_COOPERATION))) {
        keyboard.input_error_text = "SetCooperativeLevel failed";
        return;
    }
    guard.dismiss();
    // A device not acquired here is acquired again by the next read.
    if (keyboard.keyboard_device != nullptr) keyboard.keyboard_device->Acquire();
}

void close_keyboard_device() {
    if (keyboard.direct_input == nullptr) return;
    if (keyboard.keyboard_device != nullptr) {
        keyboard.keyboard_device->Unacquire();
        keyboard.keyboard_device->Release();
        keyboard.keyboard_device = nullptr;
    }
    keyboard.direct_input->Release();
    keyboard.direct_input = nullptr;
}

bool read_keyboard_state(key_state& buffer) {
    if (keyboard.keyboard_device == nullptr) return false;
    if (SUCCEEDED(keyboard.keyboard_device->GetDeviceState(KEY_STATE_SIZE, buffer.data())))
        return true;
    // This pass's keys are lost either way; the retries only get the device
    // back for the next poll.
    int calls = 0;
    HRESULT acquired;
    do {
        acquired = keyboard.keyboard_device->Acquire();
        ++calls;
    } while (acquired == DIERR_INPUTLOST && calls < MAX_ACQUIRE_CALLS);
    return false;
}

} // namespace vostrel
