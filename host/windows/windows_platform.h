// The Windows host's platform: real modules by LoadLibraryW, their bitmap
// resources, DIB sections in memory DCs, the FS98MAIN window with its message
// loop, and key presses through SendInput. Runs on Windows and under Wine.
#pragma once

#include "session/platform.h"
#include "windows/module_calls.h"

#include <string>

namespace host {

// A path as Windows takes it: "/x/y" (Linux, as Wine shows it) becomes "Z:\x\y".
std::string windows_path(const std::string& path);

// The host's own paths go through the wide-character calls, so that a path
// with characters beyond ASCII or longer than MAX_PATH names what it says;
// script paths and arguments are UTF-8.
std::wstring wide(const std::string& text);
std::string utf8(const wchar_t* text, std::size_t length);

class windows_platform : public host_platform {
public:
    // `sim_root`: the build's simulator root (a Linux path is taken as Wine's drive Z:).
    explicit windows_platform(std::string sim_root);
    ~windows_platform() override;

    void start(trace_sink trace) override;
    module_file find_module_file(const std::string& named, bool is_path,
                                 const std::string& root) override;
    module_binding load_module(const std::string& file) override;
    void unload_module(const module_binding& module) override;
    std::optional<PIXPOINT> bitmap_size(HMODULE module, ID32 resource_id) override;
    render::rgb_image bitmap_picture(HMODULE module, ID32 resource_id) override;
    std::unique_ptr<surface> create_surface(PIXPOINT dim) override;
    std::string file_path(const std::string& path) override { return windows_path(path); }
    std::string canonical_path(const std::string& path) override;
    bool is_folder(const std::string& path) override;
    std::string current_directory() override;
    void set_current_directory(const std::string& path) override;
    std::string default_sim_root() override { return sim_root_; }
    void key(const key_info& key, bool down) override;
    void between_frames() override;
    void idle(unsigned milliseconds) override { pump_messages(milliseconds); }
    void set_call_conditions(const call_conditions& conditions) override {
        calls_.set_conditions(conditions);
    }
    call_result call_module(const module_call& call) override { return calls_.call(call); }
    unsigned enter_service() override { return calls_.enter_service(); }
    void leave_service(unsigned module_word) override { calls_.leave_service(module_word); }

    // Runs the message loop for at least `milliseconds`.
    void pump_messages(unsigned milliseconds);

private:
    static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam,
                                             LPARAM lparam);

    std::string sim_root_;
    trace_sink trace_;
    HWND window_ = nullptr;
    module_calls calls_;
};

} // namespace host
