// The one list page both pages are: a header, a window of four lines onto a
// table of entries with the cursor box and the tuned line, and the input line.
// A page is a `list_page` description of its own values; a pass first carries
// out the pilot's requests on them (load, step, mark), then draws the result.
#pragma once

#include "display/list_window.h"
#include "display/page_frame.h"
#include "display/palette.h"
#include "display/row_texts.h"
#include "frame/gauge_state.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vostrel {

// What one page is made of: its members of gauge_state, its reader and texts.
template <typename Entry, std::size_t Slots> struct list_page {
    Entry (gauge_state::*table)[Slots]; // entries from slot 1
    std::int32_t gauge_state::*count;
    std::int32_t gauge_state::*cursor_line;
    std::int32_t gauge_state::*top;
    std::int32_t gauge_state::*tuned_line;
    // Fills table and count for a confirmed identifier.
    void (*read)(text ident);
    // The header: `title` while the list is empty or the page has no
    // `loaded_header`, otherwise the text `loaded_header` makes of the state.
    std::string_view title;
    line_text (*loaded_header)(const gauge_state& s);
    line_text (*row)(const Entry& entry);
    // The tuning request marking `entry` places; 0 for an entry that cannot be tuned.
    std::int32_t (*tuning_for)(const Entry& entry);
};

namespace list_page_detail {

// Entry `entry` of the page's table; null for a number outside its slots.
template <typename Entry, std::size_t Slots>
const Entry* entry_at(const list_page<Entry, Slots>& page, const gauge_state& s,
                      std::int32_t entry) {
    if (entry < 1 || static_cast<std::size_t>(entry) >= Slots) return nullptr;
    return &(s.*page.table)[entry];
}

template <typename Entry, std::size_t Slots>
list_window window_of(const list_page<Entry, Slots>& page, const gauge_state& s) {
    return {s.*page.cursor_line, s.*page.top, s.*page.tuned_line, s.*page.count};
}

// A load request resets the list window whether or not the airport was found.
template <typename Entry, std::size_t Slots>
void load(const list_page<Entry, Slots>& page, gauge_state& s) {
    page.read(s.typed_ident);
    s.*page.cursor_line = 1;
    s.enter_request = 0;
    s.typed_ident = empty_text;
    s.*page.tuned_line = NO_LINE;
}

// Load, step up, step down, mark, in this order; an empty list takes no step
// and no mark.
template <typename Entry, std::size_t Slots>
void carry_out_requests(const list_page<Entry, Slots>& page, gauge_state& s) {
    if (s.enter_request == 1 && s.typed_ident != empty_text) load(page, s);
    if (s.*page.count == 0) return;

    list_window list = window_of(page, s);
    if (s.up_request == 1) list.step_up();
    if (s.down_request == 1) list.step_down();
    const bool marked = s.enter_request == 1 && list.toggle_mark();
    s.*page.cursor_line = list.cursor_line;
    s.*page.top = list.top;
    s.*page.tuned_line = list.tuned_line;

    // The request comes from the entry on the cursor's line, the one tuning then uses.
    const Entry* entry = marked ? entry_at(page, s, list.entry_on_line(list.cursor_line)) : nullptr;
    const std::int32_t request = entry != nullptr ? page.tuning_for(*entry) : 0;
    if (request != 0) s.tuning_request = request;
}

// Header, then with entries the cursor box and the four list lines, then the
// input line.
template <typename Entry, std::size_t Slots>
void draw(const list_page<Entry, Slots>& page, const gauge_state& s, page_frame& frame) {
    const list_window list = window_of(page, s);
    if (list.count == 0 || page.loaded_header == nullptr)
        frame.draw_text(page.title, 0, 0, ink::highlight, LINE_TEXT_CAPACITY);
    else
        frame.draw_text(page.loaded_header(s).data(), 0, 0, ink::highlight, LINE_TEXT_CAPACITY);

    if (list.count != 0) {
        line_text lines[LIST_LINES] = {};
        for (int n = 1; n <= LIST_LINES; ++n) {
            const Entry* entry = entry_at(page, s, list.entry_on_line(n));
            if (list.shows_entry_on_line(n) && entry != nullptr) lines[n - 1] = page.row(*entry);
        }
        frame.draw_cursor_box(list.cursor_line);
        frame.draw_list_lines(lines, list.tuned_line);
    }

    frame.draw_input_line(s.typed_ident);
}

} // namespace list_page_detail

// One pass of `page` inside `frame`: the requests on the state, then the picture of it.
template <typename Entry, std::size_t Slots>
void run_list_page(const list_page<Entry, Slots>& page, gauge_state& s, page_frame& frame) {
    list_page_detail::carry_out_requests(page, s);
    list_page_detail::draw(page, s, frame);
}

} // namespace vostrel
