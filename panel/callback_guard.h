// The one rule for every function the simulator calls in a module (module
// routines, gauge callbacks and routines, value callbacks, mouse functions):
// each is noexcept and runs its body through `guarded`, so that no exception
// crosses back into the simulator. A body that throws ends there, as if it
// had done nothing more, and the function answers `fallback`.
#pragma once

#include <utility>

namespace panel {

template <typename Result, typename Body> Result guarded(Result fallback, Body&& body) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        return fallback;
    }
}

template <typename Body> void guarded(Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
    } catch (...) {
    }
}

} // namespace panel
