// A call into a module as the simulator makes it, described so that a host
// can make it under the conditions a session set (call_conditions.h): what
// is called (for reports), the function with its arguments as machine
// words, and the call as the host's compiler makes it.
#pragma once

#include "panel.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace host {

struct module_binding;

struct call_result {
    std::uintptr_t word = 0; // a pointer, integer or BOOL result
    double real = 0.0;       // a FLOAT64 result
};

struct module_call {
    const module_binding* module = nullptr; // null when the simulator cannot tell
    const char* callback = "";              // "gauge callback", "value callback", ...
    int service = -1;                       // a gauge callback's service code
    const char* gauge = nullptr;            // the placement served, if any
    const void* function = nullptr;
    std::uintptr_t args[3] = {};
    std::size_t arg_count = 0;
    bool returns_real = false;
    // Makes the call as compiled, with the arguments above.
    void (*direct)(const module_call& call, call_result& result) = nullptr;
};

namespace call_detail {

template <typename T> std::uintptr_t to_word(T v) {
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<std::uintptr_t>(v);
    else
        return static_cast<std::uintptr_t>(v);
}

template <typename T> T from_word(std::uintptr_t w) {
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<T>(w);
    else
        return static_cast<T>(w);
}

template <typename R, typename... A, std::size_t... I>
void direct(const module_call& c, call_result& r, std::index_sequence<I...>) {
    auto fn = reinterpret_cast<R(PANEL_API*)(A...)>(const_cast<void*>(c.function));
    if constexpr (std::is_void_v<R>)
        fn(from_word<A>(c.args[I])...);
    else if constexpr (std::is_floating_point_v<R>)
        r.real = fn(from_word<A>(c.args[I])...);
    else
        r.word = to_word(fn(from_word<A>(c.args[I])...));
}

} // namespace call_detail

// `call` with the function and arguments filled in.
template <typename R, typename... A>
module_call describe_call(module_call call, R(PANEL_API* fn)(A...), A... args) {
    static_assert(sizeof...(A) <= 3, "no module function takes more than three arguments");
    call.function = reinterpret_cast<const void*>(fn);
    std::size_t i = 0;
    ((call.args[i++] = call_detail::to_word(args)), ...);
    call.arg_count = sizeof...(A);
    call.returns_real = std::is_floating_point_v<R>;
    call.direct = [](const module_call& c, call_result& r) {
        call_detail::direct<R, A...>(c, r, std::index_sequence_for<A...>{});
    };
    return call;
}

// What the call returned, as its function's type.
template <typename R> R call_return(const call_result& r) {
    if constexpr (std::is_void_v<R>)
        return;
    else if constexpr (std::is_floating_point_v<R>)
        return static_cast<R>(r.real);
    else
        return call_detail::from_word<R>(r.word);
}

} // namespace host
