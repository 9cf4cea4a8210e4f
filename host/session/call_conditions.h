// The conditions a session sets, with `conditions`, for every call into the
// modules from then on: the x87 precision, rounding and exception mask, the
// stack's alignment at the call, and the current directory. The Windows host
// (x86-32) applies them all; the native host the current directory and the
// rounding mode (docs/hosts.md).
#pragma once

#include "session/script.h"

#include <string>

namespace host {

// x87 exception mask bits, as the control word holds them.
inline constexpr unsigned FP_INVALID = 0x01, FP_DENORMAL = 0x02, FP_ZERO_DIVIDE = 0x04,
                          FP_OVERFLOW = 0x08, FP_UNDERFLOW = 0x10, FP_INEXACT = 0x20;

enum class rounding_mode { host, nearest, down, up, zero };

struct call_conditions {
    int precision = 0; // 24, 53 or 64 bits; 0: the host's own
    rounding_mode rounding = rounding_mode::host;
    bool sets_mask = false; // `unmask` given: exactly these unmasked
    unsigned unmasked = 0;  // FP_* bits
    int stack_offset = -1;  // 0, 4, 8 or 12 from 16; -1: as compiled
    std::string directory;  // resolved; empty: left as it is

    bool plain_fpu() const {
        return precision == 0 && rounding == rounding_mode::host && !sets_mask && stack_offset < 0;
    }
    // The x87 control word for a call, from the host's own.
    unsigned control_word(unsigned host_word) const;
};

// The conditions a `conditions` command names (paths relative to the
// script's folder); throws script_error for a word that is not one.
call_conditions parse_conditions(const command& c);

} // namespace host
