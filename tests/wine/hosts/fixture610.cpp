// The version-610 fixture gauge as a module of its own for the Windows
// host's tests: its exports, and its report of where it was loaded from.
// Every panel service it uses is called through the host's table, with the
// simulator's calling convention, so a wrong argument count or convention
// shows at once. Its bitmaps are the display module's, under other ids.
#include "fixture610.h"

#include <cstring>

extern "C" {
IMPORT_TABLE ImportTable = {{PANELS_IMPORT_ID, nullptr}, {0, nullptr}};
}

PANELS* fixture610::panels() {
    return panel_services(ImportTable);
}

// The simulator loads gauges from its root's GAUGES folder and keeps the root
// as the current directory while a gauge is placed. Event 61 reports whether
// the current directory joined with "\GAUGES\fixture610.gau" is this very
// module: the host loaded it from there, and the directory is the root.
void fixture610::report_location() {
    char path[MAX_PATH + 32] = {};
    DWORD n = GetCurrentDirectoryA(MAX_PATH, path);
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&header), &self);
    bool found = n > 0 && n < MAX_PATH &&
                 GetModuleHandleA(std::strcat(path, "\\GAUGES\\fixture610.gau")) == self;
    panels()->trigger_key_event(61, found ? 1 : 0);
}

namespace {
void PANEL_API module_init() {}
void PANEL_API module_deinit() {}
} // namespace

extern "C" {
GAUGE_LINKAGE<2> Linkage = {
    GAUGE_MODULE_ID, module_init, module_deinit, 0, 0, 0, {&fixture610::header, nullptr}};
}
