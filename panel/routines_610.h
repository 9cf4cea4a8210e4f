// The routines of a version-610 gauge header that only hand the gauge's
// lists to the panel services: each gives the element list, headed by the
// background, or the mouse list to the matching service. A module describes
// its gauge once (gauge_610) and names `routines_610<description>::query` and
// the others in its header record; a routine with work of its own (a knob that
// follows a handle) is the module's and takes that routine's place.
#pragma once

#include "callback_guard.h"
#include "panel.h"
#include "panel_records.h"
#include "service_call.h"

namespace panel {

// Which list the kill routine gives back first: modules differ, and the
// simulator sees the order.
enum class kill_order { elements_first, mouse_list_first };

// What a gauge's routines hand over, all records of the module.
struct gauge_610 {
    // The services table the module's ImportTable holds, or null.
    PANELS* (*services)();
    // The head of the element list: the mouse list is sized from its image.
    ELEMENT_STATIC_IMAGE* background;
    MOUSERECT* mouse_list;
    GAUGEHDR* header;
    kill_order kill;
};

template <const gauge_610& Gauge> struct routines_610 {
    static ELEMENT_HEADER* PANEL_API query() noexcept {
        return guarded(static_cast<ELEMENT_HEADER*>(nullptr), [] {
            return call_service(Gauge.services(), &PANELS::element_list_query, elements());
        });
    }

    static void PANEL_API install(HMODULE resource_module) noexcept {
        guarded([&] {
            call_service(Gauge.services(), &PANELS::element_list_install, elements(),
                         resource_module);
            call_service(Gauge.services(), &PANELS::mouse_list_install, Gauge.mouse_list,
                         Gauge.header, installed_image_size(*Gauge.background));
            call_service(Gauge.services(), &PANELS::mouse_list_register, Gauge.mouse_list,
                         Gauge.header);
        });
    }

    static void PANEL_API initialize() noexcept {
        guarded(
            [] { call_service(Gauge.services(), &PANELS::element_list_initialize, elements()); });
    }

    // The panel services refresh the elements' source variables before they
    // call their callbacks; the routine looks nothing up itself.
    static void PANEL_API update() noexcept {
        guarded([] { call_service(Gauge.services(), &PANELS::element_list_update, elements()); });
    }

    static void PANEL_API generate(UINT32 phase) noexcept {
        guarded([&] {
            call_service(Gauge.services(), &PANELS::element_list_generate, elements(), phase);
        });
    }

    static void PANEL_API draw() noexcept {
        guarded([] { call_service(Gauge.services(), &PANELS::element_list_plot, elements()); });
    }

    static void PANEL_API kill() noexcept {
        guarded([] {
            if (Gauge.kill == kill_order::mouse_list_first) unregister_mouse_list();
            call_service(Gauge.services(), &PANELS::element_list_kill, elements());
            if (Gauge.kill == kill_order::elements_first) unregister_mouse_list();
        });
    }

private:
    static ELEMENT_HEADER* elements() { return &Gauge.background->header; }

    static void unregister_mouse_list() {
        call_service(Gauge.services(), &PANELS::mouse_list_unregister, Gauge.mouse_list,
                     Gauge.header);
    }
};

} // namespace panel
