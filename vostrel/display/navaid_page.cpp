// The navaid page: the loaded airport's radio navigation aids, four at a
// time, following the airport page's list rules on its own values.
#include "data/readers.h"
#include "display/display_painter.h"
#include "display/list_window.h"
#include "display/page_frame.h"
#include "frame/gauge_state.h"

namespace vostrel {

namespace {

const navaid_entry* navaid_at(std::int32_t entry) {
    if (entry < 1 || entry > MAX_NAVAIDS) return nullptr;
    return &state.navaid_table[entry];
}

// The kind of tuning a marked navaid asks for; 0 for a type that cannot be tuned.
std::int32_t tuning_for_type(const text& type) {
    if (type == "VOR") return TUNE_NAVAID_VOR;
    if (type == "NDB") return TUNE_NAVAID_NDB;
    return 0;
}

} // namespace

void display_painter::draw_navaid_page(Gdiplus::GpGraphics* graphics) {
    page_frame frame(graphics, surface_width, surface_height);
    gauge_state& s = state;

    if (s.enter_request == 1 && s.typed_ident != empty_text) {
        read_navaid_data(s.typed_ident);
        s.navaid_cursor_line = 1;
        s.enter_request = 0;
        s.typed_ident = empty_text;
        s.navaid_tuned_line = NO_LINE;
    }

    frame.draw_text("NAV:", 0, 0, ink::highlight, LINE_TEXT_CAPACITY);
    if (s.navaid_count != 0) {
        const list_window list{s.navaid_cursor_line, s.navaid_top, s.navaid_tuned_line,
                               s.navaid_count};
        if (s.up_request == 1) step_up(list);
        if (s.down_request == 1) step_down(list);

        line_text lines[LIST_LINES] = {};
        for (int n = 1; n <= LIST_LINES; ++n) {
            const navaid_entry* entry = navaid_at(list.entry_on_line(n));
            if (list.shows_entry_on_line(n) && entry != nullptr) lines[n - 1] = navaid_row(*entry);
        }

        frame.draw_cursor_box(s.navaid_cursor_line);
        if (s.enter_request == 1 && toggle_mark(list)) {
            // The type comes from the entry on the cursor's line, the one tuning then uses.
            const navaid_entry* marked = navaid_at(list.entry_on_line(s.navaid_cursor_line));
            const std::int32_t request = marked != nullptr ? tuning_for_type(marked->type) : 0;
            if (request != 0) s.tuning_request = request;
        }
        frame.draw_list_lines(lines, s.navaid_tuned_line);
    }

    frame.draw_input_line(s.typed_ident);
}

} // namespace vostrel
