#include "module_linkage.h"

#include <cstddef>

namespace records {

IMPORT_ENTRY* import_entry(IMPORT_ENTRY* table, ID32 id) {
    for (std::size_t i = 0; i < IMPORT_TABLE_LIMIT && table != nullptr; ++i) {
        IMPORT_ENTRY& entry = table[i];
        if (entry.id == 0 && entry.pointer == nullptr) break;
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

GAUGEHDR** gauge_list(LINKAGE_HEAD* linkage) {
    return reinterpret_cast<GAUGEHDR**>(reinterpret_cast<char*>(linkage) +
                                        offsetof(GAUGE_LINKAGE<1>, gauge_list));
}

GAUGEHDR* find_gauge(GAUGEHDR** list, const std::string& name) {
    for (std::size_t i = 0; i < GAUGE_LIST_LIMIT && list[i] != nullptr; ++i) {
        const char* n = list[i]->gauge_name;
        if (n != nullptr && name == n) return list[i];
    }
    return nullptr;
}

} // namespace records
