// The module-wide state of the display module: one set per loaded module,
// shared by every instance of its gauges, never saved.
#pragma once

#include "panel.h"

#include <cstdint>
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

// One runway of the loaded airport.
struct runway_entry {
    text designator;
    std::int32_t length = 0;
    text label;
    text frequency;
    double heading = 0.0;
    double course = 0.0;
};

// One radio navigation aid of the loaded airport.
struct navaid_entry {
    text airport;
    text label;
    text frequency;
    text type;
};

struct gauge_state {
    char sim_root_path[SIM_ROOT_PATH_SIZE] = {};
    std::int32_t current_page = PAGE_AIRPORT;
    std::int32_t capture_active = 0;
    text typed_ident;
    std::int32_t enter_request = 0;
    std::int32_t up_request = 0;
    std::int32_t down_request = 0;
    text loaded_ident;
    text airport_elevation;
    // Entries are numbered from 1; slot 0 is never used.
    runway_entry runway_table[MAX_RUNWAYS + 1];
    navaid_entry navaid_table[MAX_NAVAIDS + 1];
    std::int32_t runway_count = 0;
    std::int32_t navaid_count = 0;
    // Line L of a list shows entry top + L - 1; a tuned line is kept relative
    // to top and moves opposite to it when the list scrolls.
    std::int32_t runway_top = 1;
    std::int32_t navaid_top = 1;
    std::int32_t runway_tuned_line = 0;
    std::int32_t navaid_tuned_line = 0;
    std::int32_t runway_cursor_line = 1;
    std::int32_t navaid_cursor_line = 1;
    std::int32_t tuning_request = 0;
    ULONG_PTR gdiplus_token = 0;
    // The V2 instances connected to a window: GDI+ serves them all, from the
    // first connect to the last disconnect.
    std::vector<const GAUGEHDR*> connected_displays;
};

inline gauge_state state;

} // namespace vostrel
