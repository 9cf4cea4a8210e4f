// Every routine the simulator calls runs its body through `guarded`, so that
// no exception ever crosses back into the simulator.
#pragma once

#include <utility>

namespace vostrel {

template <typename Body, typename Result = decltype(std::declval<Body>()())>
Result guarded(Body&& body, Result on_failure = Result()) noexcept {
    try {
        return body();
    } catch (...) {
        return on_failure;
    }
}

template <typename Body>
void guarded_void(Body&& body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

} // namespace vostrel
