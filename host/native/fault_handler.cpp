#include "native/fault_handler.h"

#include "session/call_reports.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <ucontext.h>
#include <unistd.h>

namespace host {

namespace {

constexpr int SIGNALS[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};

// The innermost call into a module; one host, one thread.
const module_call* current_call = nullptr;

// Room for the handler to run in when the fault was the stack's own end.
alignas(16) char handler_stack[64 * 1024];

// The code Windows raises for the fault a signal reports.
unsigned long windows_code(int signal, int code) {
    using namespace fault_code;
    if (signal == SIGILL) return ILLEGAL_INSTRUCTION;
    if (signal != SIGFPE) return ACCESS_VIOLATION;
    switch (code) {
    case FPE_INTDIV:
        return INT_DIVIDE_BY_ZERO;
    case FPE_INTOVF:
        return INT_OVERFLOW;
    case FPE_FLTDIV:
        return FLT_DIVIDE_BY_ZERO;
    case FPE_FLTOVF:
        return FLT_OVERFLOW;
    case FPE_FLTUND:
        return FLT_UNDERFLOW;
    case FPE_FLTRES:
        return FLT_INEXACT_RESULT;
    case FPE_FLTSUB:
        return ARRAY_BOUNDS_EXCEEDED;
    default:
        return FLT_INVALID_OPERATION;
    }
}

// The instruction that faulted, as Windows reports an exception's address.
std::uintptr_t instruction_of(void* context) {
    const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
#else
    return static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_EIP]);
#endif
}

// FILE+0xOFFSET for an address in a loaded object, else the address.
void describe_address(char* out, std::size_t size, std::uintptr_t address) {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(address), &info) != 0 && info.dli_fname != nullptr &&
        *info.dli_fname != '\0') {
        const char* slash = std::strrchr(info.dli_fname, '/');
        std::snprintf(
            out, size, "%s+0x%lX", slash != nullptr ? slash + 1 : info.dli_fname,
            static_cast<unsigned long>(address - reinterpret_cast<std::uintptr_t>(info.dli_fbase)));
    } else {
        std::snprintf(out, size, "0x%08lX", static_cast<unsigned long>(address));
    }
}

void write_all(int fd, const char* text, std::size_t n) {
    while (n > 0) {
        const ssize_t done = ::write(fd, text, n);
        if (done <= 0) return;
        text += done;
        n -= static_cast<std::size_t>(done);
    }
}

// The trace line, and the session ends: the module's frames are neither
// resumed nor unwound, as on Windows.
void on_fault(int signal, siginfo_t* info, void* context) {
    char where[512];
    describe_address(where, sizeof where, instruction_of(context));
    char line[1024];
    const std::size_t n =
        fault_line(line, sizeof line, windows_code(signal, info->si_code), where, current_call);
    write_all(STDOUT_FILENO, line, n);
    static const char message[] = "gauge-host: a module raised an exception; session ended\n";
    write_all(STDERR_FILENO, message, sizeof message - 1);
    ::_exit(EXIT_MODULE_EXCEPTION);
}

} // namespace

fault_handler::fault_handler() {
    stack_t stack{};
    stack.ss_sp = handler_stack;
    stack.ss_size = sizeof handler_stack;
    ::sigaltstack(&stack, &previous_stack_);
    struct sigaction action {};
    action.sa_sigaction = on_fault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(SIGNALS); ++i)
        ::sigaction(SIGNALS[i], &action, &previous_[i]);
}

fault_handler::~fault_handler() {
    for (std::size_t i = 0; i < std::size(SIGNALS); ++i)
        ::sigaction(SIGNALS[i], &previous_[i], nullptr);
    ::sigaltstack(&previous_stack_, nullptr);
}

fault_handler::in_call::in_call(const module_call& call) : outer_(current_call) {
    current_call = &call;
}

fault_handler::in_call::~in_call() {
    current_call = outer_;
}

} // namespace host
