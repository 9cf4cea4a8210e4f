// A module's hook installations, watched as the simulator's developer would
// want them: the module's import of SetWindowsHookExA is pointed at a host
// function that makes the same call and puts each refusal in the trace, so
// that a module whose hook Windows refused is never silent about it.
#pragma once

#include "session/platform.h"

#include <windows.h>

namespace host {

// From now on, each SetWindowsHookExA of `module` that returns no hook
// prints a hook_refused line to `trace` (which must outlive the module).
// A module that does not import the function is left alone.
void watch_hook_installations(HMODULE module, const trace_sink* trace);

} // namespace host
