// Reading a module's linkage, as both hosts do when they load it and look
// for its gauges: its ImportTable is read up to its end entry (0, null) and
// never past IMPORT_TABLE_LIMIT entries; the gauge list after its Linkage's
// head up to its null and never past GAUGE_LIST_LIMIT entries.
#pragma once

#include "panel.h"
#include "record_limits.h"

#include <string>

namespace records {

// The table's entry of `id`; null when the table has none (or is null).
IMPORT_ENTRY* import_entry(IMPORT_ENTRY* table, ID32 id);

// The gauge list that follows a Linkage's head.
GAUGEHDR** gauge_list(LINKAGE_HEAD* linkage);

// The gauge of the list named `name`; null when none is.
GAUGEHDR* find_gauge(GAUGEHDR** list, const std::string& name);

} // namespace records
