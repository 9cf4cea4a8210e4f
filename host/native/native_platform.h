// The native host's platform: modules are the native build's shared
// objects, linked against the recording stand-in, which also plays the
// simulator's window, keyboard and module table.
#pragma once

#include "native/fault_handler.h"
#include "session/platform.h"

#include <map>
#include <memory>
#include <string>

namespace host {

class native_platform : public host_platform {
public:
    // `modules_dir`: where bare module names are found without a root;
    // `sim_root`: the build's simulator root.
    native_platform(std::string modules_dir, std::string sim_root);

    void start(trace_sink trace) override;
    module_file find_module_file(const std::string& named, bool is_path,
                                 const std::string& root) override;
    module_binding load_module(const std::string& file) override;
    void unload_module(const module_binding& module) override;
    std::optional<PIXPOINT> bitmap_size(HMODULE module, ID32 resource_id) override;
    // Decoded from the .bmp file beside the module. The stand-in's DIB
    // sections hold no pixels, so a picture shows their bitmaps instead.
    render::rgb_image bitmap_picture(HMODULE module, ID32 resource_id) override;
    std::unique_ptr<surface> create_surface(PIXPOINT dim) override;
    std::string canonical_path(const std::string& path) override;
    bool is_folder(const std::string& path) override;
    std::string current_directory() override;
    void set_current_directory(const std::string& path) override;
    std::string default_sim_root() override { return sim_root_; }
    void key(const key_info& key, bool down) override;
    void idle(unsigned milliseconds) override;
    void begin_draw() override;
    std::vector<std::string> end_draw() override;
    // Natively the rounding mode of the conditions applies; x87 precision,
    // exception mask and stack alignment are the 32-bit Windows host's. After
    // each call the x87 register stack is emptied and reported, as there.
    void set_call_conditions(const call_conditions& conditions) override;
    call_result call_module(const module_call& call) override;
    unsigned enter_service() override;
    void leave_service(unsigned module_rounding) override;

private:
    struct key_state {
        bool down = false;
        bool toggled = false;
    };
    void set_virtual_key(std::uint8_t vk, bool down);

    std::string modules_dir_;
    std::string sim_root_;
    trace_sink trace_;
    std::unique_ptr<fault_handler> faults_; // from start on
    std::map<HMODULE, std::map<ID32, std::string>> bitmaps_;
    std::map<std::uint8_t, key_state> keys_;
    int rounding_ = -1; // <cfenv>'s mode for calls; -1: the host's own
    int host_rounding_ = 0;
};

} // namespace host
