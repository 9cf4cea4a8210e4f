// The list window both pages share: four lines onto a table of entries, the
// cursor on one of them and the tuned line, kept relative to the first entry
// shown so that it follows its entry while the list scrolls. A value: the
// page copies it out of gauge_state, steps it and writes it back.
#pragma once

#include <cstdint>

namespace vostrel {

struct list_window {
    std::int32_t cursor_line; // 1 to 4
    std::int32_t top;         // entry on line 1
    std::int32_t tuned_line;  // relative to top; NO_LINE for none
    std::int32_t count;       // entries 1 to count exist

    std::int32_t entry_on_line(std::int32_t line) const { return top + line - 1; }
    bool shows_entry_on_line(std::int32_t line) const { return entry_on_line(line) <= count; }

    // The cursor one line up, or the list one entry back when it is on line 1.
    void step_up();
    // The cursor one line down, or the list one entry on when it is on line 4;
    // nothing when the cursor's entry is the last one.
    void step_down();
    // Enter with nothing typed: unmarks the cursor's line when it is the
    // tuned one, otherwise marks it. True when it marked the line.
    bool toggle_mark();
};

} // namespace vostrel
