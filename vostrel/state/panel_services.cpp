#include "state/panel_services.h"

extern "C" {

constinit IMPORT_TABLE ImportTable = {.panels = {.id = PANELS_IMPORT_ID}};

} // extern "C"

namespace vostrel {

PANELS* panels() {
    return panel_services(ImportTable);
}

} // namespace vostrel
