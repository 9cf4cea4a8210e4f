// The stand-in's simulated machine, shared by its parts.
#pragma once

#include "standin/control.h"
#include "win_api.h"

#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace standin::detail {

struct hook {
    HHOOK handle;
    HOOKPROC proc;
};

struct gdip_object {
    std::string label; // "graphics1", "brush2", ...
    std::uint32_t argb = 0;
};

struct world {
    std::vector<call_record> log;
    std::map<std::string, std::deque<std::int64_t>> scripted;
    std::optional<std::string> current_directory;
    std::map<std::string, HWND> windows;
    HMODULE program_module = nullptr;
    std::string program_module_path; // its file, as Windows would name it
    // The files of the shared objects GetModuleHandleExW answered with.
    std::map<HMODULE, std::string> shared_object_files;
    std::function<void(int, HINSTANCE)> hook_refused;
    std::vector<hook> hooks;    // installation order; the last installed runs first
    std::size_t delivering = 0; // hooks still to run for the message being delivered
    bool reached_window = false;
    BYTE scan_codes[256] = {};
    std::map<int, SHORT> key_states;
    std::optional<DWORD> tick_count; // unset: the real clock
    UINT keyboard_delay = 1;
    DWORD keyboard_speed = 31;
    int directinput_objects = 0;
    int keyboard_devices = 0;
    std::map<const void*, gdip_object> gdip_objects;
    std::map<std::string, int> label_counters;
    long long gdip_created = 0;
    long long gdip_deleted = 0;
    int allocations = 0;
    std::vector<drawn_text> texts;
    std::uintptr_t next_handle = 0x1000;
};

world& the_world();

// The scripted result for this call of `function`, if a test set one.
std::optional<std::int64_t> scripted(const std::string& function);

// Argument formatting for the call log.
template <typename T>
requires std::is_integral_v<T> std::string arg(T v) {
    return std::to_string(v);
}
std::string arg(float v);
std::string arg(double v);
std::string arg(const char* text);
std::string arg(const wchar_t* text);
std::string arg(const void* pointer);
std::string hex(std::uint64_t v);

template <typename... Args> void record(const std::string& name, const Args&... args) {
    std::string joined;
    ((joined += (joined.empty() ? "" : ", ") + std::string(args)), ...);
    the_world().log.push_back({name, joined});
}

// A new opaque handle value, never null, never reused.
void* new_handle();
std::string label_for(const std::string& kind, const void* object);
std::string utf8_of(const wchar_t* text, int length);

} // namespace standin::detail
