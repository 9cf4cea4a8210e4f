// Checks for the test programs that run under Wine without a test framework:
// each failed check prints the file and line it was made at and counts, and
// the program ends with exit_code(), 1 after any failure.
#pragma once

#include <cstdio>
#include <source_location>
#include <string>

namespace check {

inline int failures = 0;

inline void fail(const std::string& what,
                 std::source_location where = std::source_location::current()) {
    ++failures;
    std::printf("%s:%u: FAIL %s\n", where.file_name(), static_cast<unsigned>(where.line()),
                what.c_str());
}

// Fails with `what` unless `ok`; returns `ok`.
inline bool that(bool ok, const std::string& what,
                 std::source_location where = std::source_location::current()) {
    if (!ok) fail(what, where);
    return ok;
}

inline int exit_code() {
    return failures == 0 ? 0 : 1;
}

} // namespace check
