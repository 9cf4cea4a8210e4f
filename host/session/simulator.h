// The simulator as the gauges see it: the panel-services table every loaded
// module gets in its ImportTable, the gauge lifecycles, the images the
// element services set up, mouse lists and clicks, and the module variables
// that `var` sets. Shared by both hosts; the platform does the rest.
#pragma once

#include "session/aircraft.h"
#include "session/instance_records.h"
#include "session/platform.h"

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace host {

// A command the simulator cannot carry out as asked (a gauge not loaded or
// not placed, ...): the runner reports it as a script error.
class usage_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The image the element services set up for one element.
struct installed_image {
    ELEMENT_HEADER* element = nullptr;
    IMAGE image{};
    std::unique_ptr<surface> dib;
    // What the simulator shows of the DIB: taken up after a draw pass that
    // cleared the element's IMAGE_ON_SCREEN bit, kept as it was otherwise
    // (empty, the image's blank, until the first take-up).
    render::rgb_image shown;
    // What the value callbacks returned at the last update: a needle's value
    // in value_x, a moving image's two axes.
    double value_x = 0.0;
    double value_y = 0.0;
    bool has_value = false;
};

// One placement of a gauge. A version-800 gauge's header and elements are
// the instance's own copy of the module's records; a version-610 gauge keeps
// its elements in the module, so it is placed once.
struct gauge_instance {
    GAUGEHDR* header = nullptr;
    const module_binding* module = nullptr;
    std::string name;   // the placement's name: the gauge's, or the one `as` gave
    bool named = false; // placed with a name of its own: its lines carry it
    std::unique_ptr<instance_records> records;
    std::vector<std::unique_ptr<installed_image>> images; // element-tree order
    const MOUSERECT* mouse_list = nullptr;                // the 610 gauge's installed list
    PIXPOINT mouse_size{};
    bool mouse_registered = false;
    std::vector<std::string> last_values; // value lines of the last update
    std::vector<std::string> last_texts;  // text lines of the last draw pass shown

    bool is_610() const { return header->gauge_header_version == GAUGE_HEADER_VERSION_FS610; }
    installed_image* image_of(const ELEMENT_HEADER* element);
    // The mouse list clicks go to (null when none is registered) and the size
    // in pixels its top level covers.
    const MOUSERECT* clickable_list(PIXPOINT& size) const;
    // The gauge's size in pixels: its first element's image.
    PIXPOINT size() const;
};

class simulator {
public:
    simulator(host_platform& platform, trace_sink trace);
    ~simulator();
    simulator(const simulator&) = delete;
    simulator& operator=(const simulator&) = delete;

    // Stores the services table in the module's 0xF entry and calls its
    // init routine. Throws module_error when the module has no such entry.
    const module_binding& attach(module_binding module);

    // Places `gauge` as the instance `instance` (empty: named as the gauge).
    void place(const std::string& gauge, const std::string& root, const std::string& instance = {});
    void remove(const std::string& gauge);
    void click(const std::string& gauge, PIXPOINT point);
    void frame();
    void set_var(ID32 id, double value);
    std::vector<std::string> show(const std::string& gauge);
    render::rgb_image picture(const std::string& gauge);
    // The picture with every mouse area outlined and labelled.
    render::rgb_image areas_picture(const std::string& gauge);
    // The radios as the aircraft holds them, decoded.
    std::vector<std::string> radio_lines() const { return aircraft_.radio_lines(); }
    // Removes every gauge, deinitialises and unloads every module.
    void shutdown();
    // The conditions of every call into the modules from now on.
    void set_conditions(const call_conditions& conditions);

    bool is_placed(const std::string& gauge) const;
    host_platform& platform() { return platform_; }
    // The placed gauge; usage_error when it is not loaded or not placed.
    gauge_instance& require(const std::string& gauge);
    gauge_instance* placed(const std::string& gauge);
    // Every panel service called, as "name args", in order.
    const std::vector<std::string>& service_log() const { return service_log_; }

    // ----- the panel services (reached through the table)
    ELEMENT_HEADER* element_list_query(ELEMENT_HEADER* element);
    void element_list_install(ELEMENT_HEADER* element, HMODULE resource_module);
    void element_list_initialize(ELEMENT_HEADER* element);
    void element_list_update(ELEMENT_HEADER* element);
    void element_list_generate(ELEMENT_HEADER* element, UINT32 phase);
    void element_list_plot(ELEMENT_HEADER* element);
    void element_list_erase(ELEMENT_HEADER* element);
    void element_list_kill(ELEMENT_HEADER* element);
    void mouse_list_install(MOUSERECT* list, GAUGEHDR* gauge, PIXPOINT* size);
    void mouse_list_register(MOUSERECT* list, GAUGEHDR* gauge);
    void mouse_list_unregister(MOUSERECT* list, GAUGEHDR* gauge);
    BOOL panel_window_toggle(UINT32 window_id);
    BOOL trigger_key_event(ID32 event_id, UINT32 value);
    void lookup_var(MODULE_VAR* var);
    void reserved_service(int slot);

    static simulator* current();

private:
    GAUGEHDR* find_gauge(const std::string& name, const module_binding** module) const;
    gauge_instance* owner_of(const ELEMENT_HEADER* element, const GAUGEHDR* header = nullptr);
    // A null-ended list of elements and the trees below them.
    void install_tree(gauge_instance& gauge, ELEMENT_HEADER* const* list, HMODULE resources);
    void kill_tree(gauge_instance& gauge, ELEMENT_HEADER* const* list);
    void callback(gauge_instance& gauge, PANEL_SERVICE code);
    void frame_800(gauge_instance& gauge);
    void frame_610(gauge_instance& gauge);
    void log(std::string entry);
    // Calls a module's function through the platform, in the current
    // directory the conditions name (the root while a gauge is placed).
    template <typename R, typename... A>
    R invoke(const module_binding* module, const char* callback, int service,
             R(PANEL_API* fn)(A...), std::type_identity_t<A>... args);
    std::string enter_call_directory();
    void leave_call_directory(const std::string& saved);
    // A trace line, naming the instance being served when it has a name of its own.
    void emit(const std::string& line);
    double var_value(ID32 id) const;

    host_platform& platform_;
    trace_sink trace_;
    std::deque<module_binding> modules_;                  // stable addresses
    std::vector<std::unique_ptr<gauge_instance>> gauges_; // placement order
    gauge_instance* serving_ = nullptr;                   // the gauge whose routine is running
    aircraft aircraft_; // the module variables and what the key events set
    std::set<UINT32> open_windows_;
    std::vector<std::string> service_log_;
    call_conditions conditions_;
    bool placing_in_root_ = false; // the root is the current directory for now
};

template <typename R, typename... A>
R simulator::invoke(const module_binding* module, const char* callback, int service,
                    R(PANEL_API* fn)(A...), std::type_identity_t<A>... args) {
    module_call call;
    call.module = module;
    call.callback = callback;
    call.service = service;
    call.gauge = serving_ != nullptr ? serving_->name.c_str() : nullptr;
    call = describe_call<R, A...>(call, fn, args...);
    struct directory_scope {
        simulator& sim;
        std::string saved;
        ~directory_scope() { sim.leave_call_directory(saved); }
    } directory{*this, enter_call_directory()};
    return call_return<R>(platform_.call_module(call));
}

// The pictures `snap` and `snap-areas` write for a placed gauge (snapshot.cpp).
render::rgb_image gauge_picture(gauge_instance& gauge, host_platform& platform);
render::rgb_image gauge_areas_picture(gauge_instance& gauge, host_platform& platform);

// The panel-services table the host hands every module: each slot forwards
// to simulator::current(); every reserved slot records its call.
PANELS* services_table();

} // namespace host
