// One run of a session script: the simulator, the root, the modules loaded,
// and the steps the commands of commands.cpp are made of.
#pragma once

#include "session/platform.h"
#include "session/script.h"
#include "session/simulator.h"

#include <set>
#include <string>
#include <vector>

namespace host {

// The environment variable that names the build's simulator root for `root`
// without a path (tools/gauge-host sets it).
inline constexpr const char* SIM_ROOT_VARIABLE = "GAUGE_SIM_ROOT";

class session {
public:
    session(host_platform& platform, trace_sink out);
    ~session();
    session(const session&) = delete;
    session& operator=(const session&) = delete;

    host_platform& platform() { return platform_; }
    simulator& sim() { return sim_; }
    // The simulator root `root` set; empty before.
    const std::string& root() const { return root_; }

    void print(const std::vector<std::string>& lines);
    // `count` frames, with the simulator's message loop between them.
    void frames(int count);
    // Each letter or digit: down, frame, up, frame.
    void type(const std::string& text);
    // Frames for `milliseconds` of real time, about 60 a second, at least one:
    // a key held that long as a pilot holds it.
    void wait(int milliseconds);
    void set_root(const command& c);
    void load(const command& c);
    void snap(const command& c);
    // The conditions of every call into the modules from now on.
    void set_conditions(const command& c);
    // The end of the script: removes every gauge, deinitialises and unloads
    // every module; throws what those calls throw (the destructor does the
    // same quietly when this did not run or failed).
    void finish();

private:
    // The absolute form of `path`, which must be a folder; a script error
    // otherwise, with `when_missing` added to the message of a missing one.
    std::string existing_folder(const command& c, const std::string& path,
                                const std::string& when_missing);

    host_platform& platform_;
    trace_sink out_;
    simulator sim_;
    std::string root_;
    std::set<std::string> loaded_;
};

} // namespace host
