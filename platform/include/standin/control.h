// What tests and the native host see of the stand-in: the log of every call
// the modules made, results scripted for coming calls, and the simulated
// machine around the module (current directory, windows, loaded modules,
// keyboard, hooks, GDI+ objects and the texts drawn).
#pragma once

#include "standin/windows.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace standin {

// One call as a module made it: the function's name and its arguments as
// text, e.g. GdipScaleWorldTransform with "graphics1, 1.20502090, 1.52564108, 0".
struct call_record {
    std::string name;
    std::string args;
    std::string text() const { return name + "(" + args + ")"; }
};

const std::vector<call_record>& calls();
// The calls since `first`, one `text()` a line.
std::vector<std::string> call_texts(std::size_t first = 0);
std::vector<std::string> call_names(std::size_t first = 0);
void clear_calls();

// Everything back to a healthy machine with nothing in it: log, scripts,
// objects, keys, hooks, windows, modules and current directory.
void reset();

// The next `times` calls of `function` return `result` instead of their own
// (HRESULTs, GDI+ statuses, handles: 0 for a null handle, counts).
void script_result(const std::string& function, std::int64_t result, int times = 1);

// ----- kernel32 and user32
// What GetCurrentDirectoryA reports; by default the process's own directory
// as Wine shows it (Z: standing for /).
void set_current_directory(const std::string& windows_path);
std::string windows_path_of(const std::string& linux_path);
std::string linux_path_of(const std::string& windows_path);

// A top-level window FindWindowA finds by its class name.
HWND create_window(const std::string& class_name);
// GetModuleHandleExW from an address answers, for an address inside a shared
// object a host loaded, that object's dlopen handle, and for one inside the
// test program itself this `module` (null until set, after each reset),
// whose file Windows would name `windows_path`.
void set_program_module(HMODULE module, const std::string& windows_path = {});

// ----- keyboard
// The DirectInput state of one scan code (bit 7 while down) and what
// GetKeyState answers for a virtual key.
void set_scan_code_down(BYTE scan_code, bool down);
void set_key_state(int virtual_key, SHORT state);
// A keyboard message for `virtual_key` as the simulator's thread retrieves
// it: the installed keyboard hooks see it first. True when it reaches the
// window, false when a hook withheld it.
bool deliver_key_message(WPARAM virtual_key, LPARAM lparam);
int installed_hooks();
// As Windows, SetWindowsHookExA refuses a module handle whose file's path
// (as Wine names it) is MAX_PATH characters or more. `observer` hears of
// every refused installation, with the hook type and the module passed.
void on_hook_refused(std::function<void(int hook_type, HINSTANCE module)> observer);
// GetTickCount follows the real clock until a test sets it; from then on it
// answers `ms` until set again (a driven clock), back to real at reset().
void set_tick_count(DWORD ms);
// What SystemParametersInfoA answers for the keyboard's repeat: the delay
// setting 0 to 3 and the speed setting 0 to 31 (by default 1 and 31, as
// Windows installs them).
void set_keyboard_repeat(UINT delay_setting, DWORD speed_setting);
int live_directinput_objects();
int live_keyboard_devices();

// ----- C runtime
// Files open_data_file opened and nobody closed yet. A scripted result for
// "open_data_file read" makes the next read of a data file fail (-1) or
// deliver at most that many bytes.
int open_data_files();

// ----- GDI+
struct drawn_text {
    float x;
    float y;
    std::uint32_t argb;
    std::string text; // UTF-8
};
const std::vector<drawn_text>& texts_drawn();
void clear_texts_drawn();
// GDI+ objects (graphics, brushes, pens, font families, fonts) and GdipAlloc
// blocks created and not yet deleted.
int live_gdiplus_objects();
int live_gdiplus_allocations();
// GDI+ objects created and deleted since the last reset(), every kind together.
long long gdiplus_objects_created();
long long gdiplus_objects_deleted();
// A device context the display can be handed, e.g. for a DIB section.
HDC create_device_context();

} // namespace standin
