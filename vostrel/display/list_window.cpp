#include "display/list_window.h"

#include "display/display_grid.h"

namespace vostrel {

void step_up(list_window& list) {
    if (list.cursor_line > 1) {
        --list.cursor_line;
    } else if (list.top > 1) {
        --list.top;
        ++list.tuned_line;
    }
}

void step_down(list_window& list) {
    if (list.entry_on_line(list.cursor_line) >= list.count) return;
    if (list.cursor_line < LIST_LINES) {
        ++list.cursor_line;
    } else if (list.cursor_line == LIST_LINES) {
        ++list.top;
        --list.tuned_line;
    }
}

bool toggle_mark(list_window& list) {
    if (list.tuned_line == list.cursor_line) {
        list.tuned_line = NO_LINE;
        return false;
    }
    list.tuned_line = list.cursor_line;
    return true;
}

} // namespace vostrel
