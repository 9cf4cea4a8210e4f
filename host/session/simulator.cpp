#include "session/simulator.h"

#include "element_tree.h"
#include "module_linkage.h"
#include "session/hit_test.h"
#include "session/trace.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

namespace host {

namespace {

simulator* the_simulator = nullptr;

} // namespace

installed_image* gauge_instance::image_of(const ELEMENT_HEADER* element) {
    for (auto& image : images)
        if (image->element == element) return image.get();
    return nullptr;
}

PIXPOINT gauge_instance::size() const {
    ELEMENT_HEADER* first = header->elements_list != nullptr ? header->elements_list[0] : nullptr;
    for (const auto& image : images)
        if (image->element == first) return image->image.dim;
    return {0, 0};
}

simulator::simulator(host_platform& platform, trace_sink trace)
    : platform_(platform), trace_(std::move(trace)) {
    the_simulator = this;
}

simulator::~simulator() {
    if (the_simulator == this) the_simulator = nullptr;
}

simulator* simulator::current() {
    return the_simulator;
}

void simulator::log(std::string entry) {
    service_log_.push_back(std::move(entry));
}

void simulator::emit(const std::string& line) {
    trace_(serving_ != nullptr && serving_->named ? instance_line(serving_->name, line) : line);
}

double simulator::var_value(ID32 id) const {
    return aircraft_.variable(id);
}

const module_binding& simulator::attach(module_binding module) {
    IMPORT_ENTRY* services = records::import_entry(module.import_table, PANELS_IMPORT_ID);
    if (services == nullptr)
        throw module_error("its ImportTable has no panel-services entry (0xF)");
    services->pointer = services_table();
    modules_.push_back(std::move(module));
    const module_binding& m = modules_.back();
    if (m.linkage->module_init != nullptr)
        invoke(&m, "module init routine", -1, m.linkage->module_init);
    return m;
}

GAUGEHDR* simulator::find_gauge(const std::string& name, const module_binding** module) const {
    for (const module_binding& m : modules_) {
        if (GAUGEHDR* gauge = records::find_gauge(records::gauge_list(m.linkage), name)) {
            *module = &m;
            return gauge;
        }
    }
    return nullptr;
}

bool simulator::is_placed(const std::string& gauge) const {
    return std::any_of(gauges_.begin(), gauges_.end(), [&](auto& g) { return g->name == gauge; });
}

gauge_instance* simulator::placed(const std::string& gauge) {
    for (auto& g : gauges_)
        if (g->name == gauge) return g.get();
    return nullptr;
}

gauge_instance& simulator::require(const std::string& gauge) {
    if (gauge_instance* g = placed(gauge)) return *g;
    const module_binding* module = nullptr;
    if (find_gauge(gauge, &module) == nullptr)
        throw usage_error("no loaded module has a gauge named '" + gauge + "'");
    throw usage_error("gauge '" + gauge + "' is not placed");
}

gauge_instance* simulator::owner_of(const ELEMENT_HEADER* element, const GAUGEHDR* header) {
    if (header == nullptr && element != nullptr) header = element->gauge_header;
    for (auto& g : gauges_)
        if (g->header == header) return g.get();
    return serving_;
}

namespace {

// Runs a gauge's routine or callback with the gauge as the one being served.
struct serving {
    gauge_instance*& slot;
    gauge_instance* saved;
    serving(gauge_instance*& s, gauge_instance* g) : slot(s), saved(s) { slot = g; }
    ~serving() { slot = saved; }
};

} // namespace

void simulator::callback(gauge_instance& gauge, PANEL_SERVICE code) {
    if (gauge.header->gauge_callback == nullptr) return;
    serving s(serving_, &gauge);
    invoke(gauge.module, "gauge callback", code, gauge.header->gauge_callback, gauge.header,
           static_cast<SINT32>(code), UINT32{0});
}

// Version 800: pre-install (2), the host installs the element lists,
// pre-initialise (4), connect to the window (14).
// Version 610: query, install with the module as resource module, initialise.
void simulator::place(const std::string& name, const std::string& root,
                      const std::string& instance) {
    const std::string& instance_name = instance.empty() ? name : instance;
    const module_binding* module = nullptr;
    GAUGEHDR* header = find_gauge(name, &module);
    if (header == nullptr) throw usage_error("no loaded module has a gauge named '" + name + "'");
    if (is_placed(instance_name)) {
        if (!instance.empty())
            throw usage_error("a placed gauge is already named '" + instance_name + "'");
        throw usage_error("gauge '" + name + "' is already placed (place another with: place \"" +
                          name + "\" as NAME)");
    }
    if (header->gauge_header_version != GAUGE_HEADER_VERSION_FS610 &&
        header->gauge_header_version != GAUGE_HEADER_VERSION_FS800)
        throw usage_error("gauge '" + name + "' has header version " +
                          std::to_string(header->gauge_header_version) + ", not 610 or 800");
    const bool is_610 = header->gauge_header_version == GAUGE_HEADER_VERSION_FS610;
    if (is_610 &&
        std::any_of(gauges_.begin(), gauges_.end(), [&](auto& g) { return g->header == header; }))
        throw usage_error("gauge '" + name +
                          "' keeps its elements in its module (version 610): it is placed once");
    auto gauge = std::make_unique<gauge_instance>();
    gauge->module = module;
    gauge->name = instance_name;
    gauge->named = !instance.empty();
    if (is_610) {
        gauge->header = header;
    } else {
        gauge->records = std::make_unique<instance_records>(*header);
        gauge->header = gauge->records->header();
    }
    gauge_instance& g = *gauges_.emplace_back(std::move(gauge));

    // The root is the current directory while the gauge is placed, and only then.
    struct directory_guard {
        simulator& sim;
        std::string saved;
        ~directory_guard() {
            sim.placing_in_root_ = false;
            try {
                if (!saved.empty()) sim.platform_.set_current_directory(saved);
            } catch (...) {
            }
        }
    } guard{*this, root.empty() ? std::string() : platform_.current_directory()};
    if (!root.empty()) {
        platform_.set_current_directory(root);
        placing_in_root_ = true;
    }
    if (g.is_610()) {
        serving s(serving_, &g);
        if (header->query_routine != nullptr)
            invoke(module, "query routine", -1, header->query_routine);
        if (header->install_routine != nullptr)
            invoke(module, "install routine", -1, header->install_routine, module->resource_module);
        if (header->initialize_routine != nullptr)
            invoke(module, "initialize routine", -1, header->initialize_routine);
    } else {
        callback(g, PANEL_SERVICE_PRE_INSTALL);
        install_tree(g, g.header->elements_list, module->resource_module);
        callback(g, PANEL_SERVICE_PRE_INITIALIZE);
        callback(g, PANEL_SERVICE_CONNECT_TO_WINDOW);
    }
}

// Version 800: disconnect (15), pre-kill (12), the host frees the element
// lists, post-kill (13). Version 610: the kill routine.
void simulator::remove(const std::string& name) {
    gauge_instance& g = require(name);
    if (g.is_610()) {
        serving s(serving_, &g);
        if (g.header->kill_routine != nullptr)
            invoke(g.module, "kill routine", -1, g.header->kill_routine);
    } else {
        callback(g, PANEL_SERVICE_DISCONNECT);
        callback(g, PANEL_SERVICE_PRE_KILL);
        kill_tree(g, g.header->elements_list);
        callback(g, PANEL_SERVICE_POST_KILL);
    }
    // Whatever the module left installed goes with the gauge.
    for (auto& image : g.images) {
        IMAGE_SET* set = records::image_set_of(image->element);
        if (set != nullptr && set->final_image == &image->image) set->final_image = nullptr;
    }
    gauges_.erase(
        std::find_if(gauges_.begin(), gauges_.end(), [&](auto& p) { return p.get() == &g; }));
}

// The simulator shows a DIB image anew only when the draw pass cleared its
// IMAGE_ON_SCREEN bit, and marks it on screen again; an image left flagged
// keeps what was shown before. The texts drawn are shown with the images
// taken up (always, for a gauge without DIB images).
void simulator::frame_800(gauge_instance& g) {
    platform_.begin_draw();
    callback(g, PANEL_SERVICE_PRE_DRAW);
    std::vector<std::string> texts = platform_.end_draw();
    bool has_dib = false, taken_up = false;
    for (auto& image : g.images) {
        if (!image->dib) continue;
        has_dib = true;
        if ((image->element->image_flags & IMAGE_ON_SCREEN) != 0) continue;
        image->shown = image->dib->picture();
        image->element->image_flags |= IMAGE_ON_SCREEN;
        taken_up = true;
    }
    if (taken_up || !has_dib) g.last_texts = std::move(texts);
}

void simulator::frame_610(gauge_instance& g) {
    serving s(serving_, &g);
    if (g.header->update_routine != nullptr)
        invoke(g.module, "update routine", -1, g.header->update_routine);
    if (g.header->generate_routine != nullptr)
        invoke(g.module, "generate routine", -1, g.header->generate_routine, UINT32{0});
    if (g.header->draw_routine != nullptr)
        invoke(g.module, "draw routine", -1, g.header->draw_routine);
}

void simulator::frame() {
    // A routine may remove nothing, but iterate over a snapshot all the same.
    std::vector<gauge_instance*> order;
    for (auto& g : gauges_)
        order.push_back(g.get());
    for (gauge_instance* g : order) {
        if (g->is_610())
            frame_610(*g);
        else
            frame_800(*g);
    }
}

const MOUSERECT* gauge_instance::clickable_list(PIXPOINT& size) const {
    if (is_610()) {
        size = mouse_size;
        return mouse_registered ? mouse_list : nullptr;
    }
    size = this->size();
    return header->mouse_rect;
}

void simulator::click(const std::string& name, PIXPOINT point) {
    gauge_instance& g = require(name);
    PIXPOINT size{};
    const MOUSERECT* list = g.clickable_list(size);
    std::optional<mouse_hit> hit = hit_test(list, size, point);
    if (!hit) return;
    const MOUSERECT& r = list[hit->index];
    serving s(serving_, &g);
    if (r.mouse_function != nullptr) {
        PIXPOINT relative = hit->relative;
        invoke(g.module, "mouse function", -1, r.mouse_function, &relative,
               FLAGS32{MOUSE_LEFTSINGLE});
    } else if (r.event_id != 0) {
        trigger_key_event(r.event_id, 0);
    }
}

void simulator::set_var(ID32 id, double value) {
    aircraft_.set_variable(id, value);
}

std::vector<std::string> simulator::show(const std::string& name) {
    gauge_instance& g = require(name);
    std::vector<std::string> lines = g.last_values;
    lines.insert(lines.end(), g.last_texts.begin(), g.last_texts.end());
    if (g.named)
        for (std::string& line : lines)
            line = instance_line(g.name, line);
    return lines;
}

void simulator::shutdown() {
    while (!gauges_.empty())
        remove(gauges_.back()->name);
    while (!modules_.empty()) {
        module_binding& m = modules_.back();
        if (m.linkage->module_deinit != nullptr)
            invoke(&m, "module deinit routine", -1, m.linkage->module_deinit);
        platform_.unload_module(m);
        modules_.pop_back();
    }
}

void simulator::set_conditions(const call_conditions& conditions) {
    conditions_ = conditions;
    platform_.set_call_conditions(conditions);
}

// The conditions' directory for a call, unless a gauge is being placed in
// the root; what to go back to after it (empty: nothing changed).
std::string simulator::enter_call_directory() {
    if (conditions_.directory.empty() || placing_in_root_) return {};
    std::string saved = platform_.current_directory();
    if (saved == conditions_.directory) return {};
    platform_.set_current_directory(conditions_.directory);
    return saved;
}

void simulator::leave_call_directory(const std::string& saved) {
    try {
        if (!saved.empty()) platform_.set_current_directory(saved);
    } catch (...) {
        // The directory a call started in is gone: the next call enters its own again.
    }
}

render::rgb_image simulator::picture(const std::string& name) {
    return gauge_picture(require(name), platform_);
}

render::rgb_image simulator::areas_picture(const std::string& name) {
    return gauge_areas_picture(require(name), platform_);
}

} // namespace host
