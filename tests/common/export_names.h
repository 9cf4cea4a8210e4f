// The names a loaded module exports, read from its export directory as the
// loader sees it: the simulator binds a gauge module by these names alone.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace records {

inline std::vector<std::string> export_names(HMODULE module) {
    const auto* base = reinterpret_cast<const unsigned char*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    std::vector<std::string> names;
    if (entry.VirtualAddress == 0) return names;
    const auto* directory =
        reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
    const auto* name_rvas = reinterpret_cast<const DWORD*>(base + directory->AddressOfNames);
    for (DWORD i = 0; i < directory->NumberOfNames; ++i)
        names.emplace_back(reinterpret_cast<const char*>(base + name_rvas[i]));
    return names;
}

// Exactly ImportTable and Linkage: the names of a gauge module's two records,
// in the export table's sorted order.
inline bool exports_only_the_records(HMODULE module) {
    return export_names(module) == std::vector<std::string>{"ImportTable", "Linkage"};
}

} // namespace records
