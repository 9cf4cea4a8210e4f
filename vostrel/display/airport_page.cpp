// The airport page: the loaded airport's header and its runways, four at a
// time, with the cursor box and the tuned runway in the highlight colour.
#include "data/readers.h"
#include "display/display_painter.h"
#include "display/list_window.h"
#include "display/page_frame.h"
#include "frame/gauge_state.h"

namespace vostrel {

namespace {

const runway_entry* runway_at(std::int32_t entry) {
    if (entry < 1 || entry > MAX_RUNWAYS) return nullptr;
    return &state.runway_table[entry];
}

} // namespace

void display_painter::draw_airport_page(Gdiplus::GpGraphics* graphics) {
    page_frame frame(graphics, surface_width, surface_height);
    gauge_state& s = state;

    // A load request resets the list window whether or not the airport was found.
    if (s.enter_request == 1 && s.typed_ident != empty_text) {
        read_runway_data(s.typed_ident);
        s.runway_cursor_line = 1;
        s.enter_request = 0;
        s.typed_ident = empty_text;
        s.runway_tuned_line = NO_LINE;
    }

    if (s.runway_count == 0) {
        frame.draw_text("APT:", 0, 0, ink::highlight, LINE_TEXT_CAPACITY);
    } else {
        frame.draw_text(airport_header(s.loaded_ident, s.airport_elevation).data(), 0, 0,
                        ink::highlight, LINE_TEXT_CAPACITY);
        const list_window list{s.runway_cursor_line, s.runway_top, s.runway_tuned_line,
                               s.runway_count};
        if (s.up_request == 1) step_up(list);
        if (s.down_request == 1) step_down(list);

        line_text lines[LIST_LINES] = {};
        for (int n = 1; n <= LIST_LINES; ++n) {
            const runway_entry* entry = runway_at(list.entry_on_line(n));
            if (list.shows_entry_on_line(n) && entry != nullptr) lines[n - 1] = runway_row(*entry);
        }

        frame.draw_cursor_box(s.runway_cursor_line);
        if (s.enter_request == 1 && toggle_mark(list)) s.tuning_request = TUNE_RUNWAY_ILS;
        frame.draw_list_lines(lines, s.runway_tuned_line);
    }

    frame.draw_input_line(s.typed_ident);
}

} // namespace vostrel
