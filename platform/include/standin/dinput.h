// Stand-in for the DirectInput 8 keyboard as the modules use it: the
// DirectInput object, the system keyboard device and its methods.
#pragma once

#include "standin/windows.h"

struct DIDATAFORMAT {
    DWORD dwSize;
    DWORD dwObjSize;
    DWORD dwFlags;
    DWORD dwDataSize;
    DWORD dwNumObjs;
    void* rgodf;
};
using LPCDIDATAFORMAT = const DIDATAFORMAT*;

// Only the methods the modules call; the stand-in's objects implement them.
struct IDirectInputDevice8A {
    virtual ULONG Release() = 0;
    virtual HRESULT Acquire() = 0;
    virtual HRESULT Unacquire() = 0;
    virtual HRESULT GetDeviceState(DWORD size, LPVOID state) = 0;
    virtual HRESULT SetDataFormat(LPCDIDATAFORMAT format) = 0;
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;

protected:
    ~IDirectInputDevice8A() = default;
};
using LPDIRECTINPUTDEVICE8A = IDirectInputDevice8A*;

struct IDirectInput8A {
    virtual ULONG Release() = 0;
    virtual HRESULT CreateDevice(REFGUID guid, LPDIRECTINPUTDEVICE8A* device, LPUNKNOWN outer) = 0;

protected:
    ~IDirectInput8A() = default;
};
using LPDIRECTINPUT8A = IDirectInput8A*;

extern const GUID IID_IDirectInput8A;
extern const GUID GUID_SysKeyboard;
extern const DIDATAFORMAT c_dfDIKeyboard;

inline constexpr HRESULT DI_OK = 0;
inline constexpr HRESULT DIERR_INPUTLOST = static_cast<HRESULT>(0x8007001Eu);
inline constexpr HRESULT DIERR_NOTACQUIRED = static_cast<HRESULT>(0x8007000Cu);
inline constexpr HRESULT DIERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT DIERR_DEVICENOTREG = static_cast<HRESULT>(0x80040154u);
inline constexpr DWORD DISCL_EXCLUSIVE = 0x1;
inline constexpr DWORD DISCL_NONEXCLUSIVE = 0x2;
inline constexpr DWORD DISCL_FOREGROUND = 0x4;
inline constexpr DWORD DISCL_BACKGROUND = 0x8;

HRESULT DirectInput8Create(HINSTANCE instance, DWORD version, REFIID iid, LPVOID* out,
                           LPUNKNOWN outer);

// Scan codes the poll reads.
inline constexpr BYTE DIK_1 = 0x02, DIK_2 = 0x03, DIK_3 = 0x04, DIK_4 = 0x05, DIK_5 = 0x06,
                      DIK_6 = 0x07, DIK_7 = 0x08, DIK_8 = 0x09, DIK_9 = 0x0A, DIK_0 = 0x0B;
inline constexpr BYTE DIK_BACK = 0x0E, DIK_RETURN = 0x1C, DIK_NUMPADENTER = 0x9C;
inline constexpr BYTE DIK_A = 0x1E, DIK_B = 0x30, DIK_C = 0x2E, DIK_D = 0x20, DIK_E = 0x12,
                      DIK_F = 0x21, DIK_G = 0x22, DIK_H = 0x23, DIK_I = 0x17, DIK_J = 0x24,
                      DIK_K = 0x25, DIK_L = 0x26, DIK_M = 0x32, DIK_N = 0x31, DIK_O = 0x18,
                      DIK_P = 0x19, DIK_Q = 0x10, DIK_R = 0x13, DIK_S = 0x1F, DIK_T = 0x14,
                      DIK_U = 0x16, DIK_V = 0x2F, DIK_W = 0x11, DIK_X = 0x2D, DIK_Y = 0x15,
                      DIK_Z = 0x2C;
inline constexpr BYTE DIK_LSHIFT = 0x2A, DIK_RSHIFT = 0x36, DIK_LCONTROL = 0x1D,
                      DIK_RCONTROL = 0x9D, DIK_LMENU = 0x38, DIK_RMENU = 0xB8;
inline constexpr BYTE DIK_UP = 0xC8, DIK_DOWN = 0xD0;
