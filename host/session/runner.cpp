#include "session/runner.h"

#include "session/command_actions.h"
#include "session/command_syntax.h"
#include "session/session.h"

#include <cstdio>

namespace host {

int run_session(const std::vector<command>& script, host_platform& platform, trace_sink out,
                trace_sink err) {
    try {
        // Checked whole before any of it runs, however the commands were made.
        for (const command& c : script)
            check_command(c);
        session s(platform, out);
        for (const command& c : script) {
            try {
                action_of(c.name)(s, c);
            } catch (const usage_error& e) {
                c.fail(e.what());
            }
        }
        s.finish();
    } catch (const script_error& e) {
        err(e.text());
        return EXIT_SCRIPT_ERROR;
    } catch (const module_error& e) {
        err(e.what());
        return EXIT_MODULE_ERROR;
    }
    return 0;
}

int run_script_file(const std::string& path, host_platform& platform, trace_sink out,
                    trace_sink err) {
    std::vector<command> script;
    try {
        script = read_script(platform.file_path(path), path);
    } catch (const script_error& e) {
        err(e.text());
        return EXIT_SCRIPT_ERROR;
    }
    platform.start(out);
    return run_session(script, platform, out, err);
}

int host_main(int argc, char** argv, host_platform& platform) {
    auto out = [](const std::string& line) {
        std::fputs((line + "\n").c_str(), stdout);
        std::fflush(stdout);
    };
    auto err = [](const std::string& line) {
        std::fputs((line + "\n").c_str(), stderr);
        std::fflush(stderr);
    };
    if (argc != 2) {
        err("usage: gauge-host SCRIPT");
        return EXIT_SCRIPT_ERROR;
    }
    try {
        return run_script_file(argv[1], platform, out, err);
    } catch (const std::exception& e) {
        err(std::string("gauge-host: ") + e.what());
        return 1;
    }
}

} // namespace host
