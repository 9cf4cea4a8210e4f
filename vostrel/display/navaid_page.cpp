// The navaid page: the loaded airport's radio navigation aids, four at a
// time; marking a VOR or an NDB asks for it to be tuned.
#include "data/navaid_reader.h"
#include "display/navaid_page.h"
#include "display/list_page.h"
#include "state/painter_values.h"

namespace vostrel {

namespace {

// By the whole type, byte for byte: a VORTAC or a DME cannot be tuned.
std::int32_t navaid_tuning(const navaid_entry& entry) {
    if (entry.type == "VOR") return TUNE_NAVAID_VOR;
    if (entry.type == "NDB") return TUNE_NAVAID_NDB;
    return 0;
}

constexpr list_page<navaid_entry> navaid_page{
    .read = read_navaid_data,
    .title = "NAV:",
    .loaded_header = nullptr,
    .row = navaid_row,
    .tuning_for = navaid_tuning,
};

} // namespace

void draw_navaid_page(Gdiplus::GpGraphics* graphics) {
    page_frame frame(graphics, painter.surface_width, painter.surface_height);
    run_list_page(navaid_page, state.navaids, state, frame);
}

} // namespace vostrel
