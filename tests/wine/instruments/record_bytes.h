// Reading a loaded module's records as the simulator's 32-bit process sees
// them: little-endian words at byte offsets, and a log of failed checks.
// Nothing here comes from the modules' own declarations.
#pragma once

#include "check.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace records {

using check::fail;

inline std::uint32_t u32(const void* base, std::size_t offset) {
    std::uint32_t v;
    std::memcpy(&v, static_cast<const unsigned char*>(base) + offset, sizeof v);
    return v;
}

inline std::int32_t s32(const void* base, std::size_t offset) {
    return static_cast<std::int32_t>(u32(base, offset));
}

inline double f64(const void* base, std::size_t offset) {
    double v;
    std::memcpy(&v, static_cast<const unsigned char*>(base) + offset, sizeof v);
    return v;
}

inline const void* ptr(const void* base, std::size_t offset) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(u32(base, offset)));
}

inline void expect_u32(const std::string& what, const void* base, std::size_t offset,
                       std::uint32_t want) {
    std::uint32_t got = u32(base, offset);
    if (got != want)
        fail(what + " @" + std::to_string(offset) + ": " + std::to_string(got) + ", want " +
             std::to_string(want));
}

inline void expect_s32(const std::string& what, const void* base, std::size_t offset,
                       std::int32_t want) {
    std::int32_t got = s32(base, offset);
    if (got != want)
        fail(what + " @" + std::to_string(offset) + ": " + std::to_string(got) + ", want " +
             std::to_string(want));
}

// The exact 64-bit pattern, so 0.0 does not pass for -0.0.
inline void expect_f64(const std::string& what, const void* base, std::size_t offset, double want) {
    double got = f64(base, offset);
    if (std::memcmp(&got, &want, sizeof got) != 0)
        fail(what + " @" + std::to_string(offset) + ": " + std::to_string(got) + ", want " +
             std::to_string(want));
}

inline void expect_ptr(const std::string& what, const void* base, std::size_t offset,
                       const void* want) {
    const void* got = ptr(base, offset);
    if (got != want) {
        char text[64];
        std::snprintf(text, sizeof text, " @%u: %p, want %p", static_cast<unsigned>(offset), got,
                      want);
        fail(what + text);
    }
}

inline void expect_zero(const std::string& what, const void* base, std::size_t from,
                        std::size_t to) {
    const auto* bytes = static_cast<const unsigned char*>(base);
    for (std::size_t i = from; i < to; ++i)
        if (bytes[i] != 0) {
            fail(what + ": byte " + std::to_string(i) + " is " + std::to_string(bytes[i]) +
                 ", want 0 up to " + std::to_string(to));
            return;
        }
}

inline void expect_text(const std::string& what, const char* got, const char* want) {
    if (got == nullptr || std::strcmp(got, want) != 0)
        fail(what + ": \"" + (got ? got : "(null)") + "\", want \"" + want + "\"");
}

inline void expect(const std::string& what, bool ok) {
    if (!ok) fail(what);
}

// True when `p` points into the loaded image of `module`.
inline bool inside(HMODULE module, const void* p) {
    const auto* base = reinterpret_cast<const unsigned char*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    const auto* q = static_cast<const unsigned char*>(p);
    return q >= base && q < base + nt->OptionalHeader.SizeOfImage;
}

} // namespace records
