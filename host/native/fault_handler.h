// The native host's counterpart of the Windows host's exception handlers: a
// fault (SIGSEGV, SIGBUS, SIGILL, SIGFPE) anywhere while the handler is
// installed — in a module's call, in what the module called, or in the
// host's own reading of a module's records — prints the trace line of the
// exception Windows would raise for it and ends the session with status 4.
// It runs on a stack of its own, so that a stack overflow is reported too.
#pragma once

#include "session/module_call.h"

#include <csignal>

namespace host {

class fault_handler {
public:
    fault_handler();
    ~fault_handler();
    fault_handler(const fault_handler&) = delete;
    fault_handler& operator=(const fault_handler&) = delete;

    // Marks `call` as the innermost call into a module while it runs.
    class in_call {
    public:
        explicit in_call(const module_call& call);
        ~in_call();
        in_call(const in_call&) = delete;
        in_call& operator=(const in_call&) = delete;

    private:
        const module_call* outer_;
    };

private:
    struct sigaction previous_[4];
    stack_t previous_stack_{};
};

} // namespace host
