// The one way the modules call a panel service: through the services table
// the simulator stored in ImportTable, when it has stored one and that slot
// is filled. A service out of reach does nothing and answers zero (null,
// FALSE); no routine examines what a service answers beyond passing it on.
#pragma once

#include "panel.h"

namespace panel {

template <typename Service, typename... Args>
auto call_service(PANELS* services, Service PANELS::*slot, Args... args) {
    using result = decltype((services->*slot)(args...));
    if (services == nullptr || services->*slot == nullptr) return result();
    return (services->*slot)(args...);
}

} // namespace panel
