// Runs a callback's body so that no exception crosses back into the
// simulator: a body that throws ends there, as if it had done nothing more.
#pragma once

namespace vostrel {

template <typename Body> void guarded_void(Body&& body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

} // namespace vostrel
