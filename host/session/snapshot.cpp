// The pictures `snap` and `snap-areas` write: the gauge's element tree drawn
// by the renderer from the module's own bitmaps, with the values its
// callbacks returned at the last update and what the gauge drew into its DIB
// sections, at the size of its bitmaps.
#include "session/area_labels.h"
#include "session/simulator.h"

#include "area_overlay.h"
#include "gauge_renderer.h"
#include "mouse_list.h"

#include <map>

namespace host {

namespace {

render::rgb_image render_picture(gauge_instance& gauge, host_platform& platform) {
    // Each bitmap is decoded once per picture; an element without one draws nothing.
    std::map<ID32, render::rgb_image> bitmaps;
    std::map<const ELEMENT_HEADER*, render::rgb_image> surfaces;
    for (auto& image : gauge.images)
        if (image->dib) surfaces[image->element] = image->shown;

    render::gauge_sources sources;
    sources.bitmap = [&](ID32 id) -> const render::rgb_image* {
        auto [it, fresh] = bitmaps.try_emplace(id);
        if (fresh) it->second = platform.bitmap_picture(gauge.module->resource_module, id);
        return it->second.empty() ? nullptr : &it->second;
    };
    sources.values = [&](const ELEMENT_HEADER& element) {
        const installed_image* image = gauge.image_of(&element);
        if (image == nullptr || !image->has_value) return render::element_values{};
        return render::element_values{image->value_x, image->value_x, image->value_y};
    };
    sources.surface = [&](const ELEMENT_HEADER& element) -> const render::rgb_image* {
        auto it = surfaces.find(&element);
        return it != surfaces.end() && !it->second.empty() ? &it->second : nullptr;
    };
    return render::render_gauge(gauge.header->elements_list, sources);
}

} // namespace

render::rgb_image gauge_picture(gauge_instance& gauge, host_platform& platform) {
    return render_picture(gauge, platform);
}

render::rgb_image gauge_areas_picture(gauge_instance& gauge, host_platform& platform) {
    render::rgb_image picture = render_picture(gauge, platform);
    PIXPOINT size{};
    const MOUSERECT* list = gauge.clickable_list(size);
    const std::string gauge_name =
        gauge.header->gauge_name != nullptr ? gauge.header->gauge_name : gauge.name;
    std::vector<render::labelled_area> areas;
    // Children keep their own boxes even where they reach outside their
    // parent, so that a designer sees them as declared.
    records::for_each_mouse_area(list, size, [&](const records::mouse_area& area) {
        areas.push_back({area.box.bounded(), area_label(gauge_name, area.index, *area.entry)});
        return true;
    });
    render::outline_areas(picture, areas);
    return picture;
}

} // namespace host
