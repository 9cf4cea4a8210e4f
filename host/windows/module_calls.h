// The Windows host's calls into the modules under a session's conditions
// (x86-32): the x87 control word set for each call and checked after it,
// the stack realigned by a small trampoline before the module's function is
// called, the x87 register stack emptied and reported after it, and
// exception handlers that report a fault during a call (or in the host's
// reading of a module's records) as a trace line and end the session there.
#pragma once

#include "session/call_conditions.h"
#include "session/module_call.h"
#include "session/platform.h"

#include <windows.h>

namespace host {

class module_calls {
public:
    // Installs the exception handler. Trace lines of the control word go to
    // the trace; the handler writes its line straight to standard output,
    // since it never returns to the host.
    module_calls();
    ~module_calls();
    module_calls(const module_calls&) = delete;
    module_calls& operator=(const module_calls&) = delete;

    void set_trace(trace_sink trace) { trace_ = std::move(trace); }
    void set_conditions(const call_conditions& conditions);
    // The modules whose faults the handler reports.
    void add_module(HMODULE module);
    void remove_module(HMODULE module);

    call_result call(const module_call& call);
    // Around a panel service: the host's own control word while it runs.
    unsigned enter_service();
    void leave_service(unsigned module_word);

private:
    call_conditions conditions_;
    unsigned short host_word_; // the host's own control word, for its code in a service
    trace_sink trace_;
    void* handler_ = nullptr;
    LPTOP_LEVEL_EXCEPTION_FILTER previous_filter_ = nullptr;
};

} // namespace host
