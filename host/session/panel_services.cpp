// The panel services as the simulator model carries them out: element lists,
// mouse lists, window toggles, key events and module variables.
#include "element_tree.h"
#include "session/simulator.h"
#include "session/trace.h"

#include <algorithm>
#include <cstdio>

namespace host {

namespace {

std::string hex(std::uint64_t v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%llX", static_cast<unsigned long long>(v));
    return buffer;
}

std::string element_text(const ELEMENT_HEADER* e) {
    return e == nullptr ? "null" : std::to_string(e->resource_id);
}

} // namespace

using records::image_set_of;

void simulator::install_tree(gauge_instance& g, ELEMENT_HEADER* const* list, HMODULE resources) {
    records::for_each_element(list, [&](ELEMENT_HEADER& element, ELEMENT_HEADER*) {
        ELEMENT_HEADER* e = &element;
        IMAGE_SET* set = image_set_of(e);
        if (set == nullptr) return true;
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
            image->shown = {};
            if (image->dib) {
                // On screen as installed, blank: only a draw pass that clears
                // the bit makes the simulator take up what it drew.
                e->image_flags |= IMAGE_ON_SCREEN;
                image->image.hdc = image->dib->dc();
                image->image.pixels = image->dib->pixels();
                image->image.stride = image->dib->stride();
                image->image.bitmap = image->dib->bitmap();
                reinterpret_cast<ELEMENT_STATIC_IMAGE*>(e)->hdc = image->dib->dc();
            }
        }
        set->final_image = &image->image;
        return true;
    });
}

void simulator::kill_tree(gauge_instance& g, ELEMENT_HEADER* const* list) {
    records::for_each_element(list, [&](ELEMENT_HEADER& element, ELEMENT_HEADER*) {
        ELEMENT_HEADER* e = &element;
        IMAGE_SET* set = image_set_of(e);
        if (set != nullptr) set->final_image = nullptr;
        if (e->element_type == ELEMENT_TYPE_STATIC_IMAGE)
            reinterpret_cast<ELEMENT_STATIC_IMAGE*>(e)->hdc = nullptr;
        auto& images = g.images;
        images.erase(std::remove_if(images.begin(), images.end(),
                                    [&](auto& image) { return image->element == e; }),
                     images.end());
        return true;
    });
}

ELEMENT_HEADER* simulator::element_list_query(ELEMENT_HEADER* element) {
    log("element_list_query " + element_text(element));
    return element;
}

void simulator::element_list_install(ELEMENT_HEADER* element, HMODULE resource_module) {
    log("element_list_install " + element_text(element));
    ELEMENT_HEADER* const tree[] = {element, nullptr};
    if (gauge_instance* g = owner_of(element)) install_tree(*g, tree, resource_module);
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
    const module_binding* module = g != nullptr ? g->module : nullptr;
    auto remember = [&](ELEMENT_HEADER* e, double x, double y) {
        if (installed_image* image = g != nullptr ? g->image_of(e) : nullptr) {
            image->value_x = x;
            image->value_y = y;
            image->has_value = true;
        }
    };
    std::vector<std::string> values;
    records::for_each_element(element, [&](ELEMENT_HEADER& updated, ELEMENT_HEADER*) {
        ELEMENT_HEADER* e = &updated;
        if (e->element_type == ELEMENT_TYPE_NEEDLE) {
            auto* needle = reinterpret_cast<ELEMENT_NEEDLE*>(e);
            if (needle->source_var.id != 0)
                refresh(needle->source_var, var_value(needle->source_var.id));
            if (needle->update_cb != nullptr) {
                double v =
                    invoke(module, "value callback", -1, needle->update_cb, &needle->source_var);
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
                xy[i] = axis.update_cb != nullptr
                            ? invoke(module, "value callback", -1, axis.update_cb, &axis.source_var)
                            : axis.source_var.value;
            }
            remember(e, xy[0], xy[1]);
            if (moving->x.update_cb != nullptr || moving->y.update_cb != nullptr)
                values.push_back(value_line(e->resource_id, xy[0], xy[1]));
        }
        return true;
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
    ELEMENT_HEADER* const tree[] = {element, nullptr};
    if (gauge_instance* g = owner_of(element)) kill_tree(*g, tree);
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
    emit(window_toggle_line(window_id));
    return TRUE;
}

BOOL simulator::trigger_key_event(ID32 event_id, UINT32 value) {
    log("trigger_key_event " + std::to_string(event_id) + " " + std::to_string(value));
    emit(key_event_line(event_id, value));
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

} // namespace host
