// The picture `snap` writes. For now: the gauge's DIB section where it has
// one (what the module drew), otherwise its first element's bitmap. A
// renderer of the whole element tree belongs here.
#include "session/simulator.h"

namespace host {

rgb_image gauge_picture(gauge_instance& gauge, host_platform& platform) {
    for (auto& image : gauge.images)
        if (image->dib) return image->dib->picture();
    ELEMENT_HEADER* first =
        gauge.header->elements_list != nullptr ? gauge.header->elements_list[0] : nullptr;
    if (first == nullptr) return {};
    return platform.bitmap_picture(gauge.module->resource_module, first->resource_id);
}

} // namespace host
