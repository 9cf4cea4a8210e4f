#include "session/runner.h"

#include "session/paths.h"
#include "session/simulator.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace host {

namespace {

bool ends_with_gau(const std::string& s) {
    if (s.size() < 4) return false;
    std::string tail = s.substr(s.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == ".gau";
}

class session {
public:
    session(host_platform& platform, trace_sink out, trace_sink err)
        : platform_(platform), out_(std::move(out)), err_(std::move(err)), sim_(platform, out_) {}
    ~session() { sim_.shutdown(); }

    // Throws script_error and module_error.
    void run(const command& c) {
        try {
            dispatch(c);
        } catch (const usage_error& e) {
            c.fail(e.what());
        }
    }

private:
    void dispatch(const command& c) {
        const std::string& n = c.name;
        if (n == "root")
            set_root(c);
        else if (n == "load")
            load(c);
        else if (n == "place")
            sim_.place(c.args[0], root_, c.args.size() == 3 ? c.args[2] : std::string());
        else if (n == "remove")
            sim_.remove(c.args[0]);
        else if (n == "click")
            sim_.click(c.args[0], {parse_int(c, 1, "X"), parse_int(c, 2, "Y")});
        else if (n == "down" || n == "up") {
            for (const std::string& name : c.args)
                platform_.key(*find_key(name), n == "down");
        } else if (n == "type") {
            for (char ch : c.args[0]) {
                key_info k = *key_for_character(ch);
                platform_.key(k, true);
                frames(1);
                platform_.key(k, false);
                frames(1);
            }
        } else if (n == "frame")
            frames(c.args.empty() ? 1 : parse_int(c, 0, "N"));
        else if (n == "var")
            sim_.set_var(parse_id(c, 0), parse_value(c, 1));
        else if (n == "show") {
            for (const std::string& line : sim_.show(c.args[0]))
                out_(line);
        } else if (n == "snap" || n == "snap-areas")
            snap(c);
        else if (n == "show-radios") {
            for (const std::string& line : sim_.radio_lines())
                out_(line);
        }
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            sim_.frame();
            platform_.between_frames();
        }
    }

    void set_root(const command& c) {
        std::string path;
        if (!c.args.empty()) {
            path = resolve_path(c.folder, c.args[0]);
        } else if (const char* env = std::getenv(SIM_ROOT_VARIABLE); env != nullptr && *env) {
            path = env;
        } else {
            path = platform_.default_sim_root();
        }
        if (path.empty())
            c.fail("no simulator root: name one, or set " + std::string(SIM_ROOT_VARIABLE));
        std::string canonical = platform_.canonical_path(path);
        if (canonical.empty()) c.fail("missing folder '" + path + "'");
        root_ = canonical;
    }

    void load(const command& c) {
        const std::string& named = c.args[0];
        const bool is_path =
            ends_with_gau(named) || named.find_first_of("/\\") != std::string::npos;
        std::string resolved =
            is_path ? resolve_path(root_.empty() ? c.folder : root_, named) : named;
        const module_file found = platform_.find_module_file(resolved, is_path, root_);
        if (!found.exists) c.fail("missing module file '" + found.path + "'");
        const std::string& file = found.path;
        if (!loaded_.insert(file).second) c.fail("module '" + named + "' is already loaded");
        module_binding binding;
        try {
            binding = platform_.load_module(file);
        } catch (const module_error& e) {
            throw module_error(c.file + ":" + std::to_string(c.line) + ": cannot load module '" +
                               file + "': " + e.what());
        }
        try {
            sim_.attach(binding);
        } catch (const module_error& e) {
            platform_.unload_module(binding);
            throw module_error(c.file + ":" + std::to_string(c.line) + ": cannot use module '" +
                               file + "': " + e.what());
        }
    }

    void snap(const command& c) {
        sim_.require(c.args[0]);
        rgb_image picture =
            c.name == "snap-areas" ? sim_.areas_picture(c.args[0]) : sim_.picture(c.args[0]);
        if (picture.empty()) c.fail("gauge '" + c.args[0] + "' has no picture to write");
        std::string path = resolve_path(c.folder, c.args[1]);
        std::error_code ignored;
        std::filesystem::create_directories(file_system_path(folder_of(path)), ignored);
        if (!write_png(path, picture)) c.fail("cannot write '" + path + "'");
    }

    host_platform& platform_;
    trace_sink out_;
    trace_sink err_;
    simulator sim_;
    std::string root_;
    std::set<std::string> loaded_;
};

} // namespace

int run_session(const std::vector<command>& script, host_platform& platform, trace_sink out,
                trace_sink err) {
    try {
        session s(platform, out, err);
        for (const command& c : script)
            s.run(c);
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
