// Runs a session script against a host platform. Exit statuses: 0 when the
// script ran; 1 when the host itself failed (host_main: an error it did not
// foresee); 2 for a script error; 3 for a module that cannot be loaded or
// used; 4 for a fault during a call into a module (call_reports.h).
#pragma once

#include "session/platform.h"
#include "session/script.h"

#include <string>
#include <vector>

namespace host {

inline constexpr int EXIT_SCRIPT_ERROR = 2;
inline constexpr int EXIT_MODULE_ERROR = 3;

int run_session(const std::vector<command>& script, host_platform& platform, trace_sink out,
                trace_sink err);

// Reads, checks and runs a script file: platform.start, then the commands.
int run_script_file(const std::string& path, host_platform& platform, trace_sink out,
                    trace_sink err);

// The hosts' main: `gauge-host SCRIPT`.
int host_main(int argc, char** argv, host_platform& platform);

} // namespace host
