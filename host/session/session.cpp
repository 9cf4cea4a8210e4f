#include "session/session.h"

#include "session/paths.h"
#include "session/png.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace host {

namespace {

bool ends_with_gau(const std::string& s) {
    if (s.size() < 4) return false;
    std::string tail = s.substr(s.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == ".gau";
}

} // namespace

session::session(host_platform& platform, trace_sink out)
    : platform_(platform), out_(std::move(out)), sim_(platform, out_) {}

// The end of a script: what fails here is reported like any command's
// failure. Unwinding from an earlier failure, the destructor tries the same
// clean-up once more and keeps quiet about what fails then.
void session::finish() {
    sim_.shutdown();
}

session::~session() {
    try {
        sim_.shutdown();
    } catch (...) {
        // Reported where it first failed, or the process is ending with another error.
    }
}

void session::print(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        out_(line);
}

void session::frames(int count) {
    for (int i = 0; i < count; ++i) {
        sim_.frame();
        platform_.between_frames();
    }
}

void session::wait(int milliseconds) {
    constexpr unsigned FRAME_MS = 16;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        frames(1);
        platform_.idle(FRAME_MS);
    } while (std::chrono::steady_clock::now() < end);
}

void session::type(const std::string& text) {
    for (char ch : text) {
        key_info k = *key_for_character(ch);
        platform_.key(k, true);
        frames(1);
        platform_.key(k, false);
        frames(1);
    }
}

void session::set_root(const command& c) {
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
    // `root PATH missing "WHAT TO DO"`: what the message adds when the folder is missing.
    root_ = existing_folder(c, path, c.args.size() == 3 ? c.args[2] : std::string());
}

std::string session::existing_folder(const command& c, const std::string& path,
                                     const std::string& when_missing) {
    std::string canonical = platform_.canonical_path(path);
    if (canonical.empty())
        c.fail("missing folder '" + path + "'" + (when_missing.empty() ? "" : ": " + when_missing));
    if (!platform_.is_folder(canonical)) c.fail("'" + path + "' is a file, not a folder");
    return canonical;
}

void session::load(const command& c) {
    const std::string& named = c.args[0];
    const bool is_path = ends_with_gau(named) || named.find_first_of("/\\") != std::string::npos;
    std::string resolved = is_path ? resolve_path(root_.empty() ? c.folder : root_, named) : named;
    const module_file found = platform_.find_module_file(resolved, is_path, root_);
    if (!found.exists) c.fail("missing module file '" + found.path + "'");
    const std::string& file = found.path;
    if (!loaded_.insert(file).second) c.fail("module '" + named + "' is already loaded");
    module_binding binding;
    try {
        binding = platform_.load_module(file);
    } catch (const module_error& e) {
        throw module_error(c.file + ":" + std::to_string(c.line) + ": cannot load module '" + file +
                           "': " + e.what());
    }
    try {
        sim_.attach(binding);
    } catch (const module_error& e) {
        platform_.unload_module(binding);
        throw module_error(c.file + ":" + std::to_string(c.line) + ": cannot use module '" + file +
                           "': " + e.what());
    }
}

void session::set_conditions(const command& c) {
    call_conditions conditions = parse_conditions(c);
    if (!conditions.directory.empty())
        conditions.directory = existing_folder(c, conditions.directory, {});
    sim_.set_conditions(conditions);
}

void session::snap(const command& c) {
    sim_.require(c.args[0]);
    render::rgb_image picture =
        c.name == "snap-areas" ? sim_.areas_picture(c.args[0]) : sim_.picture(c.args[0]);
    if (picture.empty()) c.fail("gauge '" + c.args[0] + "' has no picture to write");
    std::string path = resolve_path(c.folder, c.args[1]);
    std::error_code ignored;
    std::filesystem::create_directories(file_system_path(folder_of(path)), ignored);
    if (!write_png(path, picture)) c.fail("cannot write '" + path + "'");
}

} // namespace host
