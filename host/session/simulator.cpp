#include "session/simulator.h"

#include "session/hit_test.h"
#include "session/trace.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

namespace host {

namespace {

simulator* the_simulator = nullptr;

// Element trees are module records: walk them defensively, each element
// once, to a bounded depth and size.
constexpr std::size_t TREE_LIMIT = 1024;
constexpr std::size_t CHILD_LIMIT = 256;
constexpr int DEPTH_LIMIT = 64;

void walk(ELEMENT_HEADER* element, const std::function<void(ELEMENT_HEADER*)>& visit,
          std::set<ELEMENT_HEADER*>& seen, int depth) {
    if (element == nullptr || depth > DEPTH_LIMIT || seen.size() >= TREE_LIMIT ||
        !seen.insert(element).second)
        return;
    visit(element);
    if (element->next_element == nullptr) return;
    for (std::size_t i = 0; i < CHILD_LIMIT && element->next_element[i] != nullptr; ++i)
        walk(element->next_element[i], visit, seen, depth + 1);
}

// Pre-order: an element, then its child list in order.
void for_each_element(ELEMENT_HEADER* root, const std::function<void(ELEMENT_HEADER*)>& visit) {
    std::set<ELEMENT_HEADER*> seen;
    walk(root, visit, seen, 0);
}

IMAGE_SET* image_set_of(ELEMENT_HEADER* e) {
    switch (e->element_type) {
    case ELEMENT_TYPE_STATIC_IMAGE:
        return &reinterpret_cast<ELEMENT_STATIC_IMAGE*>(e)->image_data;
    case ELEMENT_TYPE_NEEDLE:
        return &reinterpret_cast<ELEMENT_NEEDLE*>(e)->needle_data;
    case ELEMENT_TYPE_MOVING_IMAGE:
        return &reinterpret_cast<ELEMENT_MOVING_IMAGE*>(e)->image_data;
    default:
        return nullptr;
    }
}

std::string hex(std::uint64_t v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%llX", static_cast<unsigned long long>(v));
    return buffer;
}

std::string element_text(const ELEMENT_HEADER* e) {
    return e == nullptr ? "null" : std::to_string(e->resource_id);
}

template <typename Body> void guarded(Body&& body) noexcept {
    try {
        if (the_simulator != nullptr) body(*the_simulator);
    } catch (...) {
        // A service never throws back into the module.
    }
}

// ----- the table's entries

ELEMENT_HEADER* PANEL_API svc_element_list_query(ELEMENT_HEADER* e) {
    ELEMENT_HEADER* r = nullptr;
    guarded([&](simulator& s) { r = s.element_list_query(e); });
    return r;
}
void PANEL_API svc_element_list_install(ELEMENT_HEADER* e, HMODULE m) {
    guarded([&](simulator& s) { s.element_list_install(e, m); });
}
void PANEL_API svc_element_list_initialize(ELEMENT_HEADER* e) {
    guarded([&](simulator& s) { s.element_list_initialize(e); });
}
void PANEL_API svc_element_list_update(ELEMENT_HEADER* e) {
    guarded([&](simulator& s) { s.element_list_update(e); });
}
void PANEL_API svc_element_list_generate(ELEMENT_HEADER* e, UINT32 phase) {
    guarded([&](simulator& s) { s.element_list_generate(e, phase); });
}
void PANEL_API svc_element_list_plot(ELEMENT_HEADER* e) {
    guarded([&](simulator& s) { s.element_list_plot(e); });
}
void PANEL_API svc_element_list_erase(ELEMENT_HEADER* e) {
    guarded([&](simulator& s) { s.element_list_erase(e); });
}
void PANEL_API svc_element_list_kill(ELEMENT_HEADER* e) {
    guarded([&](simulator& s) { s.element_list_kill(e); });
}
void PANEL_API svc_mouse_list_install(MOUSERECT* list, GAUGEHDR* g, PIXPOINT* size) {
    guarded([&](simulator& s) { s.mouse_list_install(list, g, size); });
}
void PANEL_API svc_mouse_list_register(MOUSERECT* list, GAUGEHDR* g) {
    guarded([&](simulator& s) { s.mouse_list_register(list, g); });
}
void PANEL_API svc_mouse_list_unregister(MOUSERECT* list, GAUGEHDR* g) {
    guarded([&](simulator& s) { s.mouse_list_unregister(list, g); });
}
BOOL PANEL_API svc_panel_window_toggle(UINT32 id) {
    BOOL r = FALSE;
    guarded([&](simulator& s) { r = s.panel_window_toggle(id); });
    return r;
}
BOOL PANEL_API svc_trigger_key_event(ID32 id, UINT32 value) {
    BOOL r = FALSE;
    guarded([&](simulator& s) { r = s.trigger_key_event(id, value); });
    return r;
}
void PANEL_API svc_lookup_var(MODULE_VAR* var) {
    guarded([&](simulator& s) { s.lookup_var(var); });
}

// Slots no module of ours calls: their arguments are unknown, so they take
// none and only record that they were reached.
template <int Slot> void PANEL_API svc_reserved() {
    guarded([](simulator& s) { s.reserved_service(Slot); });
}

template <int First, std::size_t... I>
void fill_reserved(RESERVED_SERVICE_FN* slots, std::index_sequence<I...>) {
    ((slots[I] = &svc_reserved<First + static_cast<int>(I)>), ...);
}

PANELS make_table() {
    PANELS t{};
    fill_reserved<0>(t.reserved_low, std::make_index_sequence<PANEL_SERVICES_RESERVED_LOW>{});
    t.element_list_query = svc_element_list_query;
    t.element_list_install = svc_element_list_install;
    t.element_list_initialize = svc_element_list_initialize;
    t.element_list_update = svc_element_list_update;
    t.element_list_generate = svc_element_list_generate;
    t.element_list_plot = svc_element_list_plot;
    t.element_list_erase = svc_element_list_erase;
    t.element_list_kill = svc_element_list_kill;
    t.mouse_list_install = svc_mouse_list_install;
    t.mouse_list_register = svc_mouse_list_register;
    t.mouse_list_unregister = svc_mouse_list_unregister;
    t.panel_window_toggle = svc_panel_window_toggle;
    t.trigger_key_event = svc_trigger_key_event;
    fill_reserved<offsetof(PANELS, reserved_mid) / sizeof(void*)>(t.reserved_mid,
                                                                  std::make_index_sequence<3>{});
    t.lookup_var = svc_lookup_var;
    fill_reserved<offsetof(PANELS, reserved_high) / sizeof(void*)>(t.reserved_high,
                                                                   std::make_index_sequence<8>{});
    return t;
}

} // namespace

PANELS* services_table() {
    static PANELS table = make_table();
    return &table;
}

// ---------------------------------------------------------------- gauges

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

double simulator::var_value(ID32 id) const {
    return aircraft_.variable(id);
}

const module_binding& simulator::attach(module_binding module) {
    IMPORT_ENTRY* services = nullptr;
    for (std::size_t i = 0; i < 64 && module.import_table != nullptr; ++i) {
        IMPORT_ENTRY& entry = module.import_table[i];
        if (entry.id == 0 && entry.pointer == nullptr) break;
        if (entry.id == PANELS_IMPORT_ID) {
            services = &entry;
            break;
        }
    }
    if (services == nullptr)
        throw module_error("its ImportTable has no panel-services entry (0xF)");
    services->pointer = services_table();
    modules_.push_back(std::move(module));
    const module_binding& m = modules_.back();
    if (m.linkage->module_init != nullptr) m.linkage->module_init();
    return m;
}

GAUGEHDR* simulator::find_gauge(const std::string& name, const module_binding** module) const {
    for (const module_binding& m : modules_) {
        GAUGEHDR** list = m.gauge_list();
        for (std::size_t i = 0; i < 256 && list[i] != nullptr; ++i) {
            const char* n = list[i]->gauge_name;
            if (n != nullptr && name == n) {
                *module = &m;
                return list[i];
            }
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
    gauge.header->gauge_callback(gauge.header, code, 0);
}

// Version 800: pre-install (2), the host installs the element lists,
// pre-initialise (4), connect to the window (14).
// Version 610: query, install with the module as resource module, initialise.
void simulator::place(const std::string& name, const std::string& root) {
    if (is_placed(name)) throw usage_error("gauge '" + name + "' is already placed");
    const module_binding* module = nullptr;
    GAUGEHDR* header = find_gauge(name, &module);
    if (header == nullptr) throw usage_error("no loaded module has a gauge named '" + name + "'");
    if (header->gauge_header_version != GAUGE_HEADER_VERSION_FS610 &&
        header->gauge_header_version != GAUGE_HEADER_VERSION_FS800)
        throw usage_error("gauge '" + name + "' has header version " +
                          std::to_string(header->gauge_header_version) + ", not 610 or 800");
    auto gauge = std::make_unique<gauge_instance>();
    gauge->header = header;
    gauge->module = module;
    gauge->name = name;
    gauge_instance& g = *gauges_.emplace_back(std::move(gauge));

    // The root is the current directory while the gauge is placed, and only then.
    struct directory_guard {
        host_platform& platform;
        std::string saved;
        ~directory_guard() {
            try {
                if (!saved.empty()) platform.set_current_directory(saved);
            } catch (...) {
            }
        }
    } guard{platform_, root.empty() ? std::string() : platform_.current_directory()};
    if (!root.empty()) platform_.set_current_directory(root);
    if (g.is_610()) {
        serving s(serving_, &g);
        if (header->query_routine != nullptr) header->query_routine();
        if (header->install_routine != nullptr) header->install_routine(module->resource_module);
        if (header->initialize_routine != nullptr) header->initialize_routine();
    } else {
        callback(g, PANEL_SERVICE_PRE_INSTALL);
        if (header->elements_list != nullptr)
            for (std::size_t i = 0; i < CHILD_LIMIT && header->elements_list[i] != nullptr; ++i)
                install_tree(g, header->elements_list[i], module->resource_module);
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
        if (g.header->kill_routine != nullptr) g.header->kill_routine();
    } else {
        callback(g, PANEL_SERVICE_DISCONNECT);
        callback(g, PANEL_SERVICE_PRE_KILL);
        if (g.header->elements_list != nullptr)
            for (std::size_t i = 0; i < CHILD_LIMIT && g.header->elements_list[i] != nullptr; ++i)
                kill_tree(g, g.header->elements_list[i]);
        callback(g, PANEL_SERVICE_POST_KILL);
    }
    // Whatever the module left installed goes with the gauge.
    for (auto& image : g.images) {
        IMAGE_SET* set = image_set_of(image->element);
        if (set != nullptr && set->final_image == &image->image) set->final_image = nullptr;
    }
    gauges_.erase(
        std::find_if(gauges_.begin(), gauges_.end(), [&](auto& p) { return p.get() == &g; }));
}

void simulator::frame_800(gauge_instance& g) {
    platform_.begin_draw();
    callback(g, PANEL_SERVICE_PRE_DRAW);
    g.last_texts = platform_.end_draw();
    // The simulator takes up every redrawn DIB image and marks it on screen again.
    for (auto& image : g.images)
        if (image->dib) image->element->image_flags |= IMAGE_ON_SCREEN;
}

void simulator::frame_610(gauge_instance& g) {
    serving s(serving_, &g);
    if (g.header->update_routine != nullptr) g.header->update_routine();
    if (g.header->generate_routine != nullptr) g.header->generate_routine(0);
    if (g.header->draw_routine != nullptr) g.header->draw_routine();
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
    if (r.mouse_function != nullptr) {
        serving s(serving_, &g);
        PIXPOINT relative = hit->relative;
        r.mouse_function(&relative, MOUSE_LEFTSINGLE);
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
    return lines;
}

void simulator::shutdown() {
    while (!gauges_.empty())
        remove(gauges_.back()->name);
    while (!modules_.empty()) {
        module_binding& m = modules_.back();
        if (m.linkage->module_deinit != nullptr) m.linkage->module_deinit();
        platform_.unload_module(m);
        modules_.pop_back();
    }
}

// ----------------------------------------------------------- element lists

void simulator::install_tree(gauge_instance& g, ELEMENT_HEADER* root, HMODULE resources) {
    for_each_element(root, [&](ELEMENT_HEADER* e) {
        IMAGE_SET* set = image_set_of(e);
        if (set == nullptr) return;
        installed_image* image = g.image_of(e);
        if (image == nullptr) {
            image = g.images.emplace_back(std::make_unique<installed_image>()).get();
            image->element = e;
        }
        image->image = IMAGE{};
        image->dib.reset();
        if (std::optional<PIXPOINT> dim = platform_.bitmap_size(resources, e->resource_id))
            image->image.dim = *dim;
        image->image.flags = e->image_flags;
        if (e->element_type == ELEMENT_TYPE_STATIC_IMAGE &&
            (e->image_flags & IMAGE_CREATE_DIBSECTION) && image->image.dim.x > 0 &&
            image->image.dim.y > 0) {
            image->dib = platform_.create_surface(image->image.dim);
            if (image->dib) {
                image->image.hdc = image->dib->dc();
                image->image.pixels = image->dib->pixels();
                image->image.stride = image->dib->stride();
                image->image.bitmap = image->dib->bitmap();
                reinterpret_cast<ELEMENT_STATIC_IMAGE*>(e)->hdc = image->dib->dc();
            }
        }
        set->final_image = &image->image;
    });
}

void simulator::kill_tree(gauge_instance& g, ELEMENT_HEADER* root) {
    for_each_element(root, [&](ELEMENT_HEADER* e) {
        IMAGE_SET* set = image_set_of(e);
        if (set != nullptr) set->final_image = nullptr;
        if (e->element_type == ELEMENT_TYPE_STATIC_IMAGE)
            reinterpret_cast<ELEMENT_STATIC_IMAGE*>(e)->hdc = nullptr;
        auto& images = g.images;
        images.erase(std::remove_if(images.begin(), images.end(),
                                    [&](auto& image) { return image->element == e; }),
                     images.end());
    });
}

ELEMENT_HEADER* simulator::element_list_query(ELEMENT_HEADER* element) {
    log("element_list_query " + element_text(element));
    return element;
}

void simulator::element_list_install(ELEMENT_HEADER* element, HMODULE resource_module) {
    log("element_list_install " + element_text(element));
    if (gauge_instance* g = owner_of(element)) install_tree(*g, element, resource_module);
}

void simulator::element_list_initialize(ELEMENT_HEADER* element) {
    log("element_list_initialize " + element_text(element));
}

namespace {

// A source variable as the update service leaves it: refreshed from the
// simulator's values, unless the element names none (id 0).
void refresh(MODULE_VAR& var, double value) {
    var.previous = var.value;
    var.value = value;
}

} // namespace

// Refreshes each element's source variables and calls its value callbacks,
// in tree order; what they return is what `show` reports.
void simulator::element_list_update(ELEMENT_HEADER* element) {
    log("element_list_update " + element_text(element));
    gauge_instance* g = owner_of(element);
    auto remember = [&](ELEMENT_HEADER* e, double x, double y) {
        if (installed_image* image = g != nullptr ? g->image_of(e) : nullptr) {
            image->value_x = x;
            image->value_y = y;
            image->has_value = true;
        }
    };
    std::vector<std::string> values;
    for_each_element(element, [&](ELEMENT_HEADER* e) {
        if (e->element_type == ELEMENT_TYPE_NEEDLE) {
            auto* needle = reinterpret_cast<ELEMENT_NEEDLE*>(e);
            if (needle->source_var.id != 0)
                refresh(needle->source_var, var_value(needle->source_var.id));
            if (needle->update_cb != nullptr) {
                double v = needle->update_cb(&needle->source_var);
                remember(e, v, 0.0);
                values.push_back(value_line(e->resource_id, v));
            }
        } else if (e->element_type == ELEMENT_TYPE_MOVING_IMAGE) {
            auto* moving = reinterpret_cast<ELEMENT_MOVING_IMAGE*>(e);
            double xy[2] = {};
            MOVING_AXIS* axes[2] = {&moving->x, &moving->y};
            for (int i = 0; i < 2; ++i) {
                MOVING_AXIS& axis = *axes[i];
                if (axis.source_var.id != 0)
                    refresh(axis.source_var, var_value(axis.source_var.id));
                xy[i] = axis.update_cb != nullptr ? axis.update_cb(&axis.source_var)
                                                  : axis.source_var.value;
            }
            remember(e, xy[0], xy[1]);
            if (moving->x.update_cb != nullptr || moving->y.update_cb != nullptr)
                values.push_back(value_line(e->resource_id, xy[0], xy[1]));
        }
    });
    if (g != nullptr) g->last_values = std::move(values);
}

void simulator::element_list_generate(ELEMENT_HEADER* element, UINT32 phase) {
    log("element_list_generate " + element_text(element) + " " + std::to_string(phase));
}

void simulator::element_list_plot(ELEMENT_HEADER* element) {
    log("element_list_plot " + element_text(element));
}

void simulator::element_list_erase(ELEMENT_HEADER* element) {
    log("element_list_erase " + element_text(element));
}

void simulator::element_list_kill(ELEMENT_HEADER* element) {
    log("element_list_kill " + element_text(element));
    if (gauge_instance* g = owner_of(element)) kill_tree(*g, element);
}

// ------------------------------------------------------------ mouse lists

void simulator::mouse_list_install(MOUSERECT* list, GAUGEHDR* header, PIXPOINT* size) {
    log("mouse_list_install " +
        std::string(size != nullptr ? std::to_string(size->x) + "x" + std::to_string(size->y)
                                    : "null"));
    gauge_instance* g = owner_of(nullptr, header);
    if (g == nullptr) return;
    g->mouse_list = list;
    g->mouse_size = size != nullptr ? *size : PIXPOINT{0, 0};
}

void simulator::mouse_list_register(MOUSERECT* list, GAUGEHDR* header) {
    log("mouse_list_register");
    gauge_instance* g = owner_of(nullptr, header);
    if (g != nullptr && list != nullptr && list == g->mouse_list) g->mouse_registered = true;
}

void simulator::mouse_list_unregister(MOUSERECT* list, GAUGEHDR* header) {
    log("mouse_list_unregister");
    gauge_instance* g = owner_of(nullptr, header);
    if (g != nullptr && list == g->mouse_list) g->mouse_registered = false;
}

// ----------------------------------------------------- simulator services

BOOL simulator::panel_window_toggle(UINT32 window_id) {
    log("panel_window_toggle " + std::to_string(window_id));
    if (!open_windows_.erase(window_id)) open_windows_.insert(window_id);
    trace_(window_toggle_line(window_id));
    return TRUE;
}

BOOL simulator::trigger_key_event(ID32 event_id, UINT32 value) {
    log("trigger_key_event " + std::to_string(event_id) + " " + std::to_string(value));
    trace_(key_event_line(event_id, value));
    aircraft_.trigger_key_event(event_id, value);
    return TRUE;
}

void simulator::lookup_var(MODULE_VAR* var) {
    log("lookup_var " + (var != nullptr ? std::to_string(var->id) : std::string("null")));
    if (var != nullptr) refresh(*var, var_value(var->id));
}

void simulator::reserved_service(int slot) {
    log("reserved_service " + hex(static_cast<std::uint64_t>(slot) * 4));
}

rgb_image gauge_picture(gauge_instance& gauge, host_platform& platform);
rgb_image gauge_areas_picture(gauge_instance& gauge, host_platform& platform);

rgb_image simulator::picture(const std::string& name) {
    return gauge_picture(require(name), platform_);
}

rgb_image simulator::areas_picture(const std::string& name) {
    return gauge_areas_picture(require(name), platform_);
}

} // namespace host
