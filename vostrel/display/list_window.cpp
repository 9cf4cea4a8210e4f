#include "display/list_window.h"

#include "display/palette.h"
#include "frame/gauge_state.h"

namespace vostrel {

void list_window::step_up() {
    if (cursor_line > 1) {
        --cursor_line;
    } else if (top > 1) {
        --top;
        ++tuned_line;
    }
}

void list_window::step_down() {
    if (entry_on_line(cursor_line) >= count) return;
    if (cursor_line < LIST_LINES) {
        ++cursor_line;
    } else if (cursor_line == LIST_LINES) {
        ++top;
        --tuned_line;
    }
}

bool list_window::toggle_mark() {
    if (tuned_line == cursor_line) {
        tuned_line = NO_LINE;
        return false;
    }
    tuned_line = cursor_line;
    return true;
}

} // namespace vostrel
