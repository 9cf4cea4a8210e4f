// The module-wide state of the display module: one set per loaded module,
// shared by every instance of its gauges, never saved. This folder is the
// module's bottom layer: it holds values only and includes nothing of the
// module, so that every other folder may include it.
#pragma once

#include "panel.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace vostrel {

// Texts are byte strings with value semantics, compared byte for byte.
using text = std::string;
inline const text empty_text;

inline constexpr std::int32_t PAGE_AIRPORT = 2;
inline constexpr std::int32_t PAGE_NAVAID = 9;
inline constexpr std::int32_t MAX_RUNWAYS = 22;
inline constexpr std::int32_t MAX_NAVAIDS = 20;
inline constexpr std::int32_t NO_LINE = -999;
inline constexpr std::int32_t TUNE_RUNWAY_ILS = 2;
inline constexpr std::int32_t TUNE_NAVAID_VOR = 3;
inline constexpr std::int32_t TUNE_NAVAID_NDB = 4;

inline constexpr std::size_t SIM_ROOT_PATH_SIZE = 260; // 259 characters and the terminator

// One runway end of the loaded airport, as its runway field gives it.
struct runway_entry {
    text designator; // "09", "22R"
    // In feet, as written; never checked against anything.
    std::int32_t length = 0;
    text label; // "ILS", "LOC", "VIS"
    // The ILS frequency in MHz as written ("110.30"); tuning turns it into
    // the NAV1 value, MHz x 100 in binary-coded decimal.
    text frequency;
    // Magnetic, in degrees as written (any value the number takes).
    double heading = 0.0;
    // The ILS course, magnetic degrees; the heading where the field gives
    // none (0). Shown and sent to OBS1 in whole degrees cut toward zero.
    double course = 0.0;
};

// The course in whole degrees, cut toward zero, as the runway row shows it
// and the tuning sends it; a course that is not finite or does not fit 32
// bits counts as no course, 0.
inline std::int32_t whole_degrees_toward_zero(double course) {
    if (!std::isfinite(course)) return 0;
    const double whole = std::trunc(course);
    if (whole < std::numeric_limits<std::int32_t>::min() ||
        whole > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(whole);
}

// One radio navigation aid of the loaded airport.
struct navaid_entry {
    text airport; // the identifier of the line, the one requested
    text label;   // the aid's own identifier ("XYZ")
    // As written: MHz for a VOR ("113.70", tuned as MHz x 100 in
    // binary-coded decimal), kHz for an NDB ("415.5", tuned as whole kHz).
    text frequency;
    text type; // "VOR" and "NDB" can be tuned; any other type is only shown
};

// Where a list page stands on its entries. Line L of the page (1 to 4)
// shows entry top + L - 1; the tuned line is kept relative to top and moves
// opposite to it when the list scrolls, so that it keeps naming its entry.
struct list_window {
    std::int32_t count = 0;       // entries 1 to count exist
    std::int32_t top = 1;         // entry on line 1
    std::int32_t cursor_line = 1; // 1 to 4
    // Relative to top; NO_LINE for none. The 0 of load names no line shown.
    std::int32_t tuned_line = 0;

    std::int32_t entry_on_line(std::int32_t line) const { return top + line - 1; }
    bool shows_entry_on_line(std::int32_t line) const { return entry_on_line(line) <= count; }
};

// One list page's table and its window onto it. Entries are numbered from 1;
// slot 0 is never used. Slots above count keep what an earlier load left.
template <typename Entry, std::size_t Slots> struct entry_list : list_window {
    Entry table[Slots];
};

using runway_list = entry_list<runway_entry, MAX_RUNWAYS + 1>;
using navaid_list = entry_list<navaid_entry, MAX_NAVAIDS + 1>;

struct gauge_state {
    char sim_root_path[SIM_ROOT_PATH_SIZE] = {};
    std::int32_t current_page = PAGE_AIRPORT;
    std::int32_t capture_active = 0;
    text typed_ident;
    std::int32_t enter_request = 0;
    std::int32_t up_request = 0;
    std::int32_t down_request = 0;
    text loaded_ident;
    text airport_elevation; // in feet, as written; shown as text
    runway_list runways;
    navaid_list navaids;
    std::int32_t tuning_request = 0;
    ULONG_PTR gdiplus_token = 0;
    // The V2 instances connected to a window: GDI+ serves them all, from the
    // first connect to the last disconnect.
    std::vector<const GAUGEHDR*> connected_displays;
};

inline gauge_state state;

} // namespace vostrel
