#include "windows/hook_watch.h"

#include "session/trace.h"

#include <cstring>

namespace host {

namespace {

const trace_sink* hook_trace = nullptr;

using set_hook_function = HHOOK(WINAPI*)(int, HOOKPROC, HINSTANCE, DWORD);

set_hook_function real_set_hook() {
    HMODULE user32 = GetModuleHandleA("user32.dll");
    return user32 == nullptr ? nullptr
                             : reinterpret_cast<set_hook_function>(reinterpret_cast<void*>(
                                   GetProcAddress(user32, "SetWindowsHookExA")));
}

HHOOK WINAPI watched_set_hook(int type, HOOKPROC proc, HINSTANCE module, DWORD thread) {
    const set_hook_function real = real_set_hook();
    HHOOK hook = real != nullptr ? real(type, proc, module, thread) : nullptr;
    if (hook == nullptr && hook_trace != nullptr && *hook_trace)
        (*hook_trace)(hook_refused_line(type, module != nullptr));
    return hook;
}

// The import address table entries of `module` that hold `function`: the
// loader wrote the function's address there, whichever name it was bound by.
template <typename Visit> void for_each_import_of(HMODULE module, void* function, Visit visit) {
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) return;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE) return;
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) return;
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         d->Name != 0; ++d)
        for (auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
             slot->u1.Function != 0; ++slot)
            if (reinterpret_cast<void*>(slot->u1.Function) == function) visit(slot);
}

} // namespace

void watch_hook_installations(HMODULE module, const trace_sink* trace) {
    hook_trace = trace;
    void* real = reinterpret_cast<void*>(real_set_hook());
    if (real == nullptr) return;
    for_each_import_of(module, real, [](IMAGE_THUNK_DATA* slot) {
        DWORD was = 0;
        if (!VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, PAGE_READWRITE, &was))
            return;
        slot->u1.Function = reinterpret_cast<ULONG_PTR>(&watched_set_hook);
        VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, was, &was);
    });
}

} // namespace host
