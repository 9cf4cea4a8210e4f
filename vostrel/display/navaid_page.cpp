// The navaid page: the loaded airport's radio navigation aids, four at a
// time; marking a VOR or an NDB asks for it to be tuned.
#include "data/readers.h"
#include "display/display_painter.h"
#include "display/list_page.h"

namespace vostrel {

namespace {

// By the whole type, byte for byte: a VORTAC or a DME cannot be tuned.
std::int32_t navaid_tuning(const navaid_entry& entry) {
    if (entry.type == "VOR") return TUNE_NAVAID_VOR;
    if (entry.type == "NDB") return TUNE_NAVAID_NDB;
    return 0;
}

constexpr list_page<navaid_entry, MAX_NAVAIDS + 1> navaid_page{
    .table = &gauge_state::navaid_table,
    .count = &gauge_state::navaid_count,
    .cursor_line = &gauge_state::navaid_cursor_line,
    .top = &gauge_state::navaid_top,
    .tuned_line = &gauge_state::navaid_tuned_line,
    .read = read_navaid_data,
    .title = "NAV:",
    .loaded_header = nullptr,
    .row = navaid_row,
    .tuning_for = navaid_tuning,
};

} // namespace

void display_painter::draw_navaid_page(Gdiplus::GpGraphics* graphics) {
    page_frame frame(graphics, surface_width, surface_height);
    run_list_page(navaid_page, state, frame);
}

} // namespace vostrel
