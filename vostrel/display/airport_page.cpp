// The airport page: the loaded airport's header and its runways, four at a
// time; marking a runway asks for its ILS.
#include "data/runway_reader.h"
#include "display/airport_page.h"
#include "display/list_page.h"
#include "state/painter_values.h"

namespace vostrel {

namespace {

line_text loaded_airport_header(const gauge_state& s) {
    return airport_header(s.loaded_ident, s.airport_elevation);
}

std::int32_t runway_tuning(const runway_entry&) {
    return TUNE_RUNWAY_ILS;
}

constexpr list_page<runway_entry> airport_page{
    .read = read_runway_data,
    .title = "APT:",
    .loaded_header = loaded_airport_header,
    .row = runway_row,
    .tuning_for = runway_tuning,
};

} // namespace

void draw_airport_page(Gdiplus::GpGraphics* graphics) {
    page_frame frame(graphics, painter.surface_width, painter.surface_height);
    run_list_page(airport_page, state.runways, state, frame);
}

} // namespace vostrel
