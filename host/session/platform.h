// What a panel host provides to the shared simulator model: loading modules,
// their bitmaps, DIB sections, the current directory, the simulator's main
// window with its message loop, and key presses. One implementation runs on
// Windows (and Wine), one on the native stand-in.
#pragma once

#include "panel.h"
#include "session/call_conditions.h"
#include "session/keys.h"
#include "session/module_call.h"

#include "rgb_image.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace host {

// The class of the simulator's main window, which each host creates and the
// modules look for.
inline constexpr char SIM_WINDOW_CLASS[] = "FS98MAIN";

// Where trace lines go, one per call, in the order of the events.
using trace_sink = std::function<void(const std::string& line)>;

// A module that cannot be loaded or bound: a clear message and status 3.
class module_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A module as the host bound it.
struct module_binding {
    IMPORT_ENTRY* import_table = nullptr;
    LINKAGE_HEAD* linkage = nullptr;
    HMODULE resource_module = nullptr; // handed to the 610 install routine
    void* handle = nullptr;            // the platform's own handle
};

// The device-independent bitmap behind an IMAGE_CREATE_DIBSECTION element.
class surface {
public:
    virtual ~surface() = default;
    virtual HDC dc() const = 0;
    virtual void* pixels() const { return nullptr; }
    virtual int stride() const { return 0; }
    virtual void* bitmap() const { return nullptr; }
    // What was drawn into it; empty where the host draws no pixels.
    virtual render::rgb_image picture() const { return {}; }
};

// The file a `load` names as this host loads it.
struct module_file {
    std::string path; // when it exists, its absolute form; otherwise the file looked for
    bool exists = false;
};

class host_platform {
public:
    virtual ~host_platform() = default;

    // Called once before the script runs: the main window, the trace.
    virtual void start(trace_sink trace) = 0;

    // The file a `load` names: `named` is a resolved path when `is_path`,
    // otherwise a bare module name looked up below `root` (or the build's
    // modules).
    virtual module_file find_module_file(const std::string& named, bool is_path,
                                         const std::string& root) = 0;
    // Throws module_error when the file does not load or lacks an export.
    virtual module_binding load_module(const std::string& file) = 0;
    virtual void unload_module(const module_binding& module) = 0;

    // The size of a bitmap resource of a module, if it has one.
    virtual std::optional<PIXPOINT> bitmap_size(HMODULE module, ID32 resource_id) = 0;
    // Its pixels, where the host can decode them.
    virtual render::rgb_image bitmap_picture(HMODULE, ID32) { return {}; }
    virtual std::unique_ptr<surface> create_surface(PIXPOINT dim) = 0;

    // A path as this host's file functions take it.
    virtual std::string file_path(const std::string& path) { return path; }
    // Absolute form of an existing folder or file, empty when it does not exist.
    virtual std::string canonical_path(const std::string& path) = 0;
    // Whether an absolute path names a folder (not a file).
    virtual bool is_folder(const std::string& path) = 0;
    virtual std::string current_directory() = 0;
    virtual void set_current_directory(const std::string& path) = 0;
    // The build's simulator root, for `root` without a path.
    virtual std::string default_sim_root() = 0;

    // A key pressed or released, with what follows until the simulator's
    // window has seen it.
    virtual void key(const key_info& key, bool down) = 0;
    // Between two frames: the simulator's message loop.
    virtual void between_frames() {}
    // The simulator's message loop, or nothing, for about this long.
    virtual void idle(unsigned /*milliseconds*/) {}
    // Around a version-800 draw pass: the texts it drew, as trace lines.
    virtual void begin_draw() {}
    virtual std::vector<std::string> end_draw() { return {}; }

    // Every call into a module goes through call_module, under the
    // conditions last set (the current directory is the simulator's part).
    virtual void set_call_conditions(const call_conditions&) {}
    virtual call_result call_module(const module_call& call) {
        call_result r;
        call.direct(call, r);
        return r;
    }
    // Around a panel service, host code a module called: the host's own
    // floating-point state while it runs, the module's again after.
    virtual unsigned enter_service() { return 0; }
    virtual void leave_service(unsigned) {}
};

} // namespace host
