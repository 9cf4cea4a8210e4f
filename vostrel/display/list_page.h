// The one list page both pages are: a header, a window of four lines onto a
// table of entries with the cursor box and the tuned line, and the input line.
// A page is a `list_page` description run on its list of gauge_state; a pass
// first carries out the pilot's requests on it (load, step, mark), then draws
// the result.
#pragma once

#include "display/list_window.h"
#include "display/page_frame.h"
#include "display/display_grid.h"
#include "display/row_texts.h"
#include "state/gauge_state.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vostrel {

// What one page is made of besides its list: its reader and texts.
template <typename Entry> struct list_page {
    // Fills the list's table and count for a confirmed identifier.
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

// Entry `entry` of the list's table; null for a number outside its slots.
template <typename Entry, std::size_t Slots>
const Entry* entry_at(const entry_list<Entry, Slots>& list, std::int32_t entry) {
    if (entry < 1 || static_cast<std::size_t>(entry) >= Slots) return nullptr;
    return &list.table[entry];
}

// A load request resets the list window whether or not the airport was found.
template <typename Entry, std::size_t Slots>
void load(const list_page<Entry>& page, entry_list<Entry, Slots>& list, gauge_state& s) {
    page.read(s.typed_ident);
    list.cursor_line = 1;
    s.enter_request = 0;
    s.typed_ident = empty_text;
    list.tuned_line = NO_LINE;
}

// Load, step up, step down, mark, in this order; an empty list takes no step
// and no mark.
template <typename Entry, std::size_t Slots>
void carry_out_requests(const list_page<Entry>& page, entry_list<Entry, Slots>& list,
                        gauge_state& s) {
    if (s.enter_request == 1 && s.typed_ident != empty_text) load(page, list, s);
    if (list.count == 0) return;

    if (s.up_request == 1) step_up(list);
    if (s.down_request == 1) step_down(list);
    const bool marked = s.enter_request == 1 && toggle_mark(list);

    // The request comes from the entry on the cursor's line, the one tuning then uses.
    const Entry* entry = marked ? entry_at(list, list.entry_on_line(list.cursor_line)) : nullptr;
    const std::int32_t request = entry != nullptr ? page.tuning_for(*entry) : 0;
    if (request != 0) s.tuning_request = request;
}

// Header, then with entries the cursor box and the four list lines, then the
// input line.
template <typename Entry, std::size_t Slots>
void draw(const list_page<Entry>& page, const entry_list<Entry, Slots>& list, const gauge_state& s,
          page_frame& frame) {
    if (list.count == 0 || page.loaded_header == nullptr)
        frame.draw_text(page.title, 0, 0, ink::highlight, LINE_TEXT_CAPACITY);
    else
        frame.draw_text(page.loaded_header(s).data(), 0, 0, ink::highlight, LINE_TEXT_CAPACITY);

    if (list.count != 0) {
        line_text lines[LIST_LINES] = {};
        for (int n = 1; n <= LIST_LINES; ++n) {
            const Entry* entry = entry_at(list, list.entry_on_line(n));
            if (list.shows_entry_on_line(n) && entry != nullptr) lines[n - 1] = page.row(*entry);
        }
        frame.draw_cursor_box(list.cursor_line);
        frame.draw_list_lines(lines, list.tuned_line);
    }

    frame.draw_input_line(s.typed_ident);
}

} // namespace list_page_detail

// One pass of `page` on `list` inside `frame`: the requests on the state,
// then the picture of it.
template <typename Entry, std::size_t Slots>
void run_list_page(const list_page<Entry>& page, entry_list<Entry, Slots>& list, gauge_state& s,
                   page_frame& frame) {
    list_page_detail::carry_out_requests(page, list, s);
    list_page_detail::draw(page, list, s, frame);
}

} // namespace vostrel
