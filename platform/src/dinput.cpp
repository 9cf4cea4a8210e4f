// DirectInput 8: the DirectInput object and the system keyboard device, whose
// state is the stand-in's scan-code table.
#include "world.h"

#include <cstring>

using namespace standin::detail;

const GUID IID_IDirectInput8A = {
    0xBF798030, 0x483A, 0x4DA2, {0xAA, 0x99, 0x5D, 0x64, 0xED, 0x36, 0x97, 0x00}};
const GUID GUID_SysKeyboard = {
    0x6F1D2B61, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const DIDATAFORMAT c_dfDIKeyboard = {24, 16, 2, 256, 256, nullptr};

namespace {

bool same_guid(const GUID& a, const GUID& b) {
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

HRESULT result_for(const char* function, HRESULT healthy = DI_OK) {
    if (auto r = scripted(function)) return static_cast<HRESULT>(*r);
    return healthy;
}

class keyboard_device final : public IDirectInputDevice8A {
public:
    keyboard_device() { ++the_world().keyboard_devices; }

    ULONG Release() override {
        record("IDirectInputDevice8A::Release");
        --the_world().keyboard_devices;
        delete this;
        return 0;
    }
    HRESULT Acquire() override {
        record("IDirectInputDevice8A::Acquire");
        HRESULT hr = result_for("IDirectInputDevice8A::Acquire");
        acquired_ = SUCCEEDED(hr);
        return hr;
    }
    HRESULT Unacquire() override {
        record("IDirectInputDevice8A::Unacquire");
        acquired_ = false;
        return result_for("IDirectInputDevice8A::Unacquire");
    }
    HRESULT GetDeviceState(DWORD size, LPVOID state) override {
        record("IDirectInputDevice8A::GetDeviceState", arg(size),
               arg(static_cast<const void*>(state)));
        HRESULT hr = result_for("IDirectInputDevice8A::GetDeviceState",
                                acquired_ ? DI_OK : DIERR_NOTACQUIRED);
        if (SUCCEEDED(hr) && state != nullptr && size == 256)
            std::memcpy(state, the_world().scan_codes, 256);
        return hr;
    }
    HRESULT SetDataFormat(LPCDIDATAFORMAT format) override {
        record("IDirectInputDevice8A::SetDataFormat", format == &c_dfDIKeyboard
                                                          ? std::string("c_dfDIKeyboard")
                                                          : arg(static_cast<const void*>(format)));
        return result_for("IDirectInputDevice8A::SetDataFormat");
    }
    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override {
        record("IDirectInputDevice8A::SetCooperativeLevel", arg(static_cast<const void*>(window)),
               arg(flags));
        return result_for("IDirectInputDevice8A::SetCooperativeLevel",
                          window == nullptr ? E_FAIL : DI_OK);
    }

private:
    ~keyboard_device() = default;
    bool acquired_ = false;
};

class direct_input final : public IDirectInput8A {
public:
    direct_input() { ++the_world().directinput_objects; }

    ULONG Release() override {
        record("IDirectInput8A::Release");
        --the_world().directinput_objects;
        delete this;
        return 0;
    }
    HRESULT CreateDevice(REFGUID guid, LPDIRECTINPUTDEVICE8A* device, LPUNKNOWN outer) override {
        record("IDirectInput8A::CreateDevice",
               same_guid(guid, GUID_SysKeyboard) ? std::string("GUID_SysKeyboard")
                                                 : std::string("other"),
               arg(static_cast<const void*>(device)), arg(outer));
        if (device == nullptr) return E_POINTER;
        // As DirectInput: a failed create leaves a null device behind.
        *device = nullptr;
        HRESULT hr = result_for("IDirectInput8A::CreateDevice");
        if (FAILED(hr)) return hr;
        if (!same_guid(guid, GUID_SysKeyboard)) return DIERR_DEVICENOTREG;
        *device = new keyboard_device;
        return DI_OK;
    }

private:
    ~direct_input() = default;
};

} // namespace

namespace standin {
int live_directinput_objects() {
    return the_world().directinput_objects;
}
int live_keyboard_devices() {
    return the_world().keyboard_devices;
}
} // namespace standin

HRESULT DirectInput8Create(HINSTANCE instance, DWORD version, REFIID iid, LPVOID* out,
                           LPUNKNOWN outer) {
    record("DirectInput8Create", arg(static_cast<const void*>(instance)), hex(version),
           same_guid(iid, IID_IDirectInput8A) ? std::string("IID_IDirectInput8A")
                                              : std::string("other"),
           arg(static_cast<const void*>(out)), arg(outer));
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    HRESULT hr = result_for("DirectInput8Create");
    if (FAILED(hr)) return hr;
    if (version != 0x0800 || !same_guid(iid, IID_IDirectInput8A)) return DIERR_INVALIDPARAM;
    *out = static_cast<IDirectInput8A*>(new direct_input);
    return DI_OK;
}
