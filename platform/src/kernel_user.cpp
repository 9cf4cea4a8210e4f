// kernel32 and user32: directory, windows, modules, hooks and key states.
#include "world.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

using namespace standin::detail;

namespace {

// The shared object holding `address` by the handle dlopen gave for it, or
// the test program's module for an address in the program itself.
HMODULE module_holding(const void* address) {
    Dl_info info{};
    if (::dladdr(address, &info) != 0 && info.dli_fname != nullptr) {
        void* loaded = ::dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
        if (loaded != nullptr) {
            ::dlclose(loaded); // the reference count as it was
            void* program = ::dlopen(nullptr, RTLD_LAZY);
            if (program != nullptr) ::dlclose(program);
            if (loaded != program) {
                auto module = reinterpret_cast<HMODULE>(loaded);
                the_world().shared_object_files[module] = info.dli_fname;
                return module;
            }
        }
    }
    return the_world().program_module;
}

// Whether Windows would refuse `module` for a hook: its file's path does not
// fit MAX_PATH.
bool refused_for_hooks(HINSTANCE module) {
    if (module == nullptr) return false;
    const auto& w = the_world();
    if (module == w.program_module) return w.program_module_path.size() >= MAX_PATH;
    const auto file = w.shared_object_files.find(module);
    if (file == w.shared_object_files.end()) return false;
    char resolved[4096];
    const char* path =
        ::realpath(file->second.c_str(), resolved) != nullptr ? resolved : file->second.c_str();
    return standin::windows_path_of(path).size() >= MAX_PATH;
}

std::string process_directory() {
    char buffer[4096];
    if (getcwd(buffer, sizeof buffer) == nullptr) return {};
    return standin::windows_path_of(buffer);
}

} // namespace

namespace standin {

void set_current_directory(const std::string& windows_path) {
    the_world().current_directory = windows_path;
}

// Wine's view of the Linux file system: drive Z: is /.
std::string windows_path_of(const std::string& linux_path) {
    std::string out = "Z:" + linux_path;
    std::replace(out.begin(), out.end(), '/', '\\');
    return out;
}

std::string linux_path_of(const std::string& windows_path) {
    std::string out = windows_path;
    if (out.size() >= 2 && std::isalpha(static_cast<unsigned char>(out[0])) && out[1] == ':')
        out.erase(0, 2);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

HWND create_window(const std::string& class_name) {
    auto window = static_cast<HWND>(new_handle());
    the_world().windows[class_name] = window;
    return window;
}

void set_program_module(HMODULE module, const std::string& windows_path) {
    the_world().program_module = module;
    the_world().program_module_path = windows_path;
}

void set_scan_code_down(BYTE scan_code, bool down) {
    the_world().scan_codes[scan_code] = down ? 0x80 : 0x00;
}

void set_key_state(int virtual_key, SHORT state) {
    the_world().key_states[virtual_key] = state;
}

bool deliver_key_message(WPARAM virtual_key, LPARAM lparam) {
    auto& w = the_world();
    if (w.hooks.empty()) return true;
    w.reached_window = false;
    w.delivering = w.hooks.size() - 1;
    HOOKPROC proc = w.hooks.back().proc;
    proc(0, virtual_key, lparam);
    w.delivering = 0;
    return w.reached_window;
}

int installed_hooks() {
    return static_cast<int>(the_world().hooks.size());
}

void on_hook_refused(std::function<void(int hook_type, HINSTANCE module)> observer) {
    the_world().hook_refused = std::move(observer);
}

void set_tick_count(DWORD ms) {
    the_world().tick_count = ms;
}

void set_keyboard_repeat(UINT delay_setting, DWORD speed_setting) {
    the_world().keyboard_delay = delay_setting;
    the_world().keyboard_speed = speed_setting;
}

} // namespace standin

DWORD GetCurrentDirectoryA(DWORD buffer_length, LPSTR buffer) {
    record("GetCurrentDirectoryA", arg(buffer_length), arg(static_cast<const void*>(buffer)));
    auto& w = the_world();
    if (auto r = scripted("GetCurrentDirectoryA")) return static_cast<DWORD>(*r);
    std::string dir = w.current_directory ? *w.current_directory : process_directory();
    // As Windows: the length without terminator when it fits, else the size
    // needed with terminator and the buffer left alone.
    if (dir.size() + 1 > buffer_length) return static_cast<DWORD>(dir.size() + 1);
    std::memcpy(buffer, dir.c_str(), dir.size() + 1);
    return static_cast<DWORD>(dir.size());
}

BOOL GetModuleHandleExW(DWORD flags, LPCWSTR module_name, HMODULE* module) {
    record("GetModuleHandleExW", arg(flags), arg(static_cast<const void*>(module_name)),
           arg(static_cast<const void*>(module)));
    if (module == nullptr) return FALSE;
    *module = (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) != 0 ? module_holding(module_name)
                                                                    : nullptr;
    return *module != nullptr ? TRUE : FALSE;
}

DWORD GetCurrentThreadId() {
    record("GetCurrentThreadId");
    return 1;
}

DWORD GetTickCount() {
    record("GetTickCount");
    auto& w = the_world();
    if (w.tick_count) return *w.tick_count;
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR source, int source_length,
                        LPWSTR target, int target_length) {
    record("MultiByteToWideChar", arg(code_page), arg(flags), arg(source), arg(source_length),
           arg(static_cast<const void*>(target)), arg(target_length));
    if (source == nullptr) return 0;
    // The ANSI code page is taken as Latin-1: byte b is code point b.
    int length = source_length < 0 ? static_cast<int>(std::strlen(source)) + 1 : source_length;
    if (target_length == 0) return length;
    int n = std::min(length, target_length);
    for (int i = 0; i < n; ++i)
        target[i] = static_cast<unsigned char>(source[i]);
    // Like Windows, a text that does not fit fails (what was written stays).
    return length <= target_length ? length : 0;
}

HWND FindWindowA(LPCSTR class_name, LPCSTR window_name) {
    record("FindWindowA", arg(class_name), arg(window_name));
    if (auto r = scripted("FindWindowA")) return reinterpret_cast<HWND>(*r);
    if (class_name == nullptr) return nullptr;
    auto& windows = the_world().windows;
    auto it = windows.find(class_name);
    return it == windows.end() ? nullptr : it->second;
}

HHOOK SetWindowsHookExA(int hook_type, HOOKPROC proc, HINSTANCE module, DWORD thread_id) {
    record("SetWindowsHookExA", arg(hook_type), arg(reinterpret_cast<const void*>(proc)),
           arg(static_cast<const void*>(module)), arg(thread_id));
    auto& w = the_world();
    const auto scripted_result = scripted("SetWindowsHookExA");
    if (scripted_result && *scripted_result != 0) return reinterpret_cast<HHOOK>(*scripted_result);
    if (!scripted_result && !refused_for_hooks(module)) {
        auto hook = static_cast<HHOOK>(new_handle());
        w.hooks.push_back({hook, proc});
        return hook;
    }
    if (w.hook_refused) w.hook_refused(hook_type, module);
    return nullptr;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    record("UnhookWindowsHookEx", arg(static_cast<const void*>(hook)));
    if (auto r = scripted("UnhookWindowsHookEx")) return static_cast<BOOL>(*r);
    auto& hooks = the_world().hooks;
    auto it = std::find_if(hooks.begin(), hooks.end(), [&](auto& h) { return h.handle == hook; });
    if (it == hooks.end()) return FALSE;
    hooks.erase(it);
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wparam, LPARAM lparam) {
    record("CallNextHookEx", arg(static_cast<const void*>(hook)), arg(code),
           standin::detail::hex(wparam), arg(static_cast<long>(lparam)));
    auto& w = the_world();
    if (w.delivering == 0) {
        w.reached_window = true;
        return 0;
    }
    --w.delivering;
    return w.hooks[w.delivering].proc(code, wparam, lparam);
}

SHORT GetKeyState(int virtual_key) {
    record("GetKeyState", standin::detail::hex(static_cast<unsigned>(virtual_key)));
    if (auto r = scripted("GetKeyState")) return static_cast<SHORT>(*r);
    auto& states = the_world().key_states;
    auto it = states.find(virtual_key);
    return it == states.end() ? 0 : it->second;
}

BOOL SystemParametersInfoA(UINT action, UINT ui_param, LPVOID pv_param, UINT win_ini) {
    record("SystemParametersInfoA", hex(action), arg(ui_param),
           arg(static_cast<const void*>(pv_param)), arg(win_ini));
    if (auto r = scripted("SystemParametersInfoA")) return static_cast<BOOL>(*r);
    auto& w = the_world();
    if (pv_param == nullptr) return FALSE;
    if (action == SPI_GETKEYBOARDDELAY) {
        *static_cast<UINT*>(pv_param) = w.keyboard_delay;
        return TRUE;
    }
    if (action == SPI_GETKEYBOARDSPEED) {
        *static_cast<DWORD*>(pv_param) = w.keyboard_speed;
        return TRUE;
    }
    return FALSE;
}
