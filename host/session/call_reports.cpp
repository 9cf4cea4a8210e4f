#include "session/call_reports.h"

#include <cstdio>

namespace host {

const char* fault_name(unsigned long code) {
    using namespace fault_code;
    switch (code) {
    case ACCESS_VIOLATION:
        return "access violation";
    case FLT_DENORMAL_OPERAND:
        return "floating-point denormal operand";
    case FLT_DIVIDE_BY_ZERO:
        return "floating-point divide by zero";
    case FLT_INEXACT_RESULT:
        return "floating-point inexact result";
    case FLT_INVALID_OPERATION:
        return "floating-point invalid operation";
    case FLT_OVERFLOW:
        return "floating-point overflow";
    case FLT_STACK_CHECK:
        return "floating-point stack check";
    case FLT_UNDERFLOW:
        return "floating-point underflow";
    case INT_DIVIDE_BY_ZERO:
        return "integer divide by zero";
    case INT_OVERFLOW:
        return "integer overflow";
    case STACK_OVERFLOW:
        return "stack overflow";
    case ILLEGAL_INSTRUCTION:
        return "illegal instruction";
    default:
        return "fault";
    }
}

namespace {

// What snprintf wrote, within the buffer.
std::size_t written(int n, std::size_t size) {
    if (n < 0 || size == 0) return 0;
    return static_cast<std::size_t>(n) < size ? static_cast<std::size_t>(n) : size - 1;
}

} // namespace

std::size_t describe_call(char* out, std::size_t size, const module_call& call) {
    char service[32] = "";
    if (call.service >= 0) std::snprintf(service, sizeof service, " (service %d)", call.service);
    const bool named = call.gauge != nullptr;
    return written(std::snprintf(out, size, "the %s%s%s%s%s", call.callback, service,
                                 named ? " of \"" : "", named ? call.gauge : "", named ? "\"" : ""),
                   size);
}

std::string call_description(const module_call& call) {
    char text[512];
    return std::string(text, describe_call(text, sizeof text, call));
}

std::size_t fault_line(char* out, std::size_t size, unsigned long code, const char* where,
                       const module_call* call) {
    std::size_t n = written(
        std::snprintf(out, size, "exception 0x%08lX (%s) at %s ", code, fault_name(code), where),
        size);
    if (call != nullptr) {
        n += written(std::snprintf(out + n, size - n, "in "), size - n);
        n += describe_call(out + n, size - n, *call);
    } else {
        n += written(std::snprintf(out + n, size - n, "outside any call into a module"), size - n);
    }
    return n + written(std::snprintf(out + n, size - n, "\n"), size - n);
}

std::string control_word_line(unsigned set, unsigned found, const module_call& call) {
    char words[64];
    std::snprintf(words, sizeof words, "control_word 0x%04X left as 0x%04X by ", set, found);
    return words + call_description(call);
}

std::string x87_stack_line(int in_use, const module_call& call) {
    return "x87_stack " + std::to_string(in_use) + " left by " + call_description(call);
}

} // namespace host
