#include "state/panel_services.h"

#include "panel_records.h"

extern "C" {

constinit IMPORT_TABLE ImportTable = panel::import_table();

} // extern "C"

namespace vostrel {

PANELS* panels() {
    return panel_services(ImportTable);
}

} // namespace vostrel
