// The pictures `snap` and `snap-areas` write: the gauge's element tree drawn
// by the renderer from the module's own bitmaps, with the values its
// callbacks returned at the last update and what the gauge drew into its DIB
// sections, at the size of its bitmaps.
#include "session/area_labels.h"
#include "session/simulator.h"

#include "area_overlay.h"
#include "gauge_renderer.h"
#include "mouse_areas.h"

#include <map>

namespace host {

namespace {

render::rgb_image to_render(const rgb_image& picture) {
    if (picture.empty() ||
        picture.rgb.size() != static_cast<std::size_t>(picture.width) * picture.height * 3)
        return {};
    render::rgb_image out(picture.width, picture.height);
    const std::uint8_t* p = picture.rgb.data();
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x, p += 3)
            out.set(x, y, {p[0], p[1], p[2]});
    return out;
}

rgb_image to_host(const render::rgb_image& picture) {
    rgb_image out{picture.width(), picture.height(), {}};
    out.rgb.reserve(static_cast<std::size_t>(out.width) * out.height * 3);
    for (const render::rgb& c : picture.pixels())
        out.rgb.insert(out.rgb.end(), {c.r, c.g, c.b});
    return out;
}

render::rgb_image render_picture(gauge_instance& gauge, host_platform& platform) {
    // Each bitmap is decoded once per picture; an element without one draws nothing.
    std::map<ID32, render::rgb_image> bitmaps;
    std::map<const ELEMENT_HEADER*, render::rgb_image> surfaces;
    for (auto& image : gauge.images)
        if (image->dib) surfaces[image->element] = to_render(image->shown);

    render::gauge_sources sources;
    sources.bitmap = [&](ID32 id) -> const render::rgb_image* {
        auto [it, fresh] = bitmaps.try_emplace(id);
        if (fresh)
            it->second = to_render(platform.bitmap_picture(gauge.module->resource_module, id));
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

rgb_image gauge_picture(gauge_instance& gauge, host_platform& platform) {
    return to_host(render_picture(gauge, platform));
}

rgb_image gauge_areas_picture(gauge_instance& gauge, host_platform& platform) {
    render::rgb_image picture = render_picture(gauge, platform);
    PIXPOINT size{};
    const MOUSERECT* list = gauge.clickable_list(size);
    const std::string gauge_name =
        gauge.header->gauge_name != nullptr ? gauge.header->gauge_name : gauge.name;
    std::vector<render::labelled_area> areas;
    for (const render::mouse_area& area : render::mouse_area_boxes(list, size))
        areas.push_back({area.box, area_label(gauge_name, area.index, *area.entry)});
    render::outline_areas(picture, areas);
    return to_host(picture);
}

} // namespace host
