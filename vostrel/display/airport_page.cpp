// The airport page: the loaded airport's header and its runways, four at a
// time; marking a runway asks for its ILS.
#include "data/readers.h"
#include "display/display_painter.h"
#include "display/list_page.h"

namespace vostrel {

namespace {

line_text loaded_airport_header(const gauge_state& s) {
    return airport_header(s.loaded_ident, s.airport_elevation);
}

std::int32_t runway_tuning(const runway_entry&) {
    return TUNE_RUNWAY_ILS;
}

constexpr list_page<runway_entry, MAX_RUNWAYS + 1> airport_page{
    .table = &gauge_state::runway_table,
    .count = &gauge_state::runway_count,
    .cursor_line = &gauge_state::runway_cursor_line,
    .top = &gauge_state::runway_top,
    .tuned_line = &gauge_state::runway_tuned_line,
    .read = read_runway_data,
    .title = "APT:",
    .loaded_header = loaded_airport_header,
    .row = runway_row,
    .tuning_for = runway_tuning,
};

} // namespace

void display_painter::draw_airport_page(Gdiplus::GpGraphics* graphics) {
    page_frame frame(graphics, surface_width, surface_height);
    run_list_page(airport_page, state, frame);
}

} // namespace vostrel
