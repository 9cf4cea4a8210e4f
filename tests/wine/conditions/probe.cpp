// A gauge module that reports, as key events, what its routines find when
// the Windows host calls them: the x87 control word (event 0x14001), the
// stack pointer's offset from 16-byte alignment at the call (0x14002, while
// variable 22 is 1), and whether the current directory is a folder named
// "elsewhere" (0x14003).
// Its draw routine leaves the control word changed when variable 21 is 1;
// its generate routine divides by zero when variable 20 is 1.
#include "panel.h"

#include <cstdint>
#include <cstring>

extern "C" MODULE_EXPORT IMPORT_TABLE ImportTable;
extern "C" MODULE_EXPORT GAUGE_LINKAGE<2> Linkage;

IMPORT_TABLE ImportTable = {{PANELS_IMPORT_ID, nullptr}, {0, nullptr}};

namespace {

PANELS* panels() {
    return panel_services(ImportTable);
}

double variable(ID32 id) {
    MODULE_VAR var{};
    var.id = id;
    panels()->lookup_var(&var);
    return var.value;
}

void report(ID32 event, UINT32 value) {
    panels()->trigger_key_event(event, value);
}

// The frame pointer lies 8 bytes below the stack pointer at the call: the
// return address and the saved frame pointer.
__attribute__((noinline)) void PANEL_API update() {
    const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    unsigned short word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    char directory[MAX_PATH] = {};
    const DWORD n = GetCurrentDirectoryA(MAX_PATH, directory);
    const char* last = std::strrchr(directory, '\\');
    report(0x14001, word);
    if (variable(22) == 1.0) report(0x14002, static_cast<UINT32>((frame + 8) % 16));
    report(0x14003, n > 0 && last != nullptr && std::strcmp(last + 1, "elsewhere") == 0);
}

volatile double zero = 0.0;

void PANEL_API generate(UINT32) {
    if (variable(20) == 1.0) {
        volatile double infinite = 1.0 / zero;
        (void)infinite;
    }
}

void PANEL_API draw() {
    if (variable(21) == 1.0) {
        const unsigned short word = 0x027F;
        asm volatile("fldcw %0" : : "m"(word));
    }
}

GAUGEHDR probe = [] {
    GAUGEHDR h{};
    h.gauge_header_version = GAUGE_HEADER_VERSION_FS610;
    h.gauge_name = "Probe";
    h.update_routine = update;
    h.generate_routine = generate;
    h.draw_routine = draw;
    return h;
}();

void PANEL_API module_init() {}
void PANEL_API module_deinit() {}

} // namespace

GAUGE_LINKAGE<2> Linkage = {GAUGE_MODULE_ID,  module_init, module_deinit, 0, 0, 0,
                            {&probe, nullptr}};
