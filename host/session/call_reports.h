// What the hosts report about a call into a module: what the call was, the
// trace line of a fault that ends the session, and the lines of an x87
// control word or register stack the call left changed. The fault's line is
// written into a buffer of the caller's, so that a handler running where the
// heap may be broken can compose it without allocating.
#pragma once

#include "session/module_call.h"

#include <cstddef>
#include <string>

namespace host {

// The exit status of a session that a fault during a module's call ended.
inline constexpr int EXIT_MODULE_EXCEPTION = 4;

// The exception codes the hosts report, as Windows numbers them; the native
// host reports its signals as the code Windows would raise.
namespace fault_code {
inline constexpr unsigned long ACCESS_VIOLATION = 0xC0000005;
inline constexpr unsigned long ILLEGAL_INSTRUCTION = 0xC000001D;
inline constexpr unsigned long ARRAY_BOUNDS_EXCEEDED = 0xC000008C;
inline constexpr unsigned long FLT_DENORMAL_OPERAND = 0xC000008D;
inline constexpr unsigned long FLT_DIVIDE_BY_ZERO = 0xC000008E;
inline constexpr unsigned long FLT_INEXACT_RESULT = 0xC000008F;
inline constexpr unsigned long FLT_INVALID_OPERATION = 0xC0000090;
inline constexpr unsigned long FLT_OVERFLOW = 0xC0000091;
inline constexpr unsigned long FLT_STACK_CHECK = 0xC0000092;
inline constexpr unsigned long FLT_UNDERFLOW = 0xC0000093;
inline constexpr unsigned long INT_DIVIDE_BY_ZERO = 0xC0000094;
inline constexpr unsigned long INT_OVERFLOW = 0xC0000095;
inline constexpr unsigned long STACK_OVERFLOW = 0xC00000FD;
} // namespace fault_code

// "access violation", "floating-point divide by zero", ...; "fault" for a
// code without a name of its own.
const char* fault_name(unsigned long code);

// `the value callback of "NAME"` into `out` (always ended); its length.
std::size_t describe_call(char* out, std::size_t size, const module_call& call);
std::string call_description(const module_call& call);

// "exception 0xCODE (WHAT) at WHERE in CALL\n", or "... outside any call
// into a module\n" when `call` is null, into `out` (always ended); its length.
std::size_t fault_line(char* out, std::size_t size, unsigned long code, const char* where,
                       const module_call* call);

// "control_word 0xSET left as 0xFOUND by CALL".
std::string control_word_line(unsigned set, unsigned found, const module_call& call);
// "x87_stack N left by CALL": N registers of the x87 stack held values after it.
std::string x87_stack_line(int in_use, const module_call& call);

} // namespace host
