// Whether a nav.dat localizer row is laid out as its file's version says.
// From version 1100 on, rows 4 and 5 carry the ICAO region between the
// airport and the runway; before, the runway follows the airport. A file
// whose header names one layout over rows of the other would put a region
// code where the runway belongs, or the runway where the region does.
#pragma once

#include "system/fields.h"

#include <string>
#include <string_view>

namespace data_builder {

// The column of a localizer row's runway designator in `version`.
int localizer_runway_column(int version);

// "LF", "K1", "ZZ": two letters or digits, the first a letter.
bool is_region_code(std::string_view text);

enum class row_fit {
    fits,
    other_layout,  // the row is laid out as the other versions are: the file is mislaid
    no_region,     // the region column holds no region code: this row is bad
    no_designator, // the runway column holds no runway designator: this row is bad
};

struct row_layout {
    row_fit fit = row_fit::fits;
    std::string why; // for other_layout: "\"09\" stands where the region belongs"
};

// The columns check_localizer_row reads: through the one after the region's place.
inline constexpr int LOCALIZER_LAYOUT_COLUMNS = 11;

// `row` holds at least LOCALIZER_LAYOUT_COLUMNS columns where the line has them.
row_layout check_localizer_row(const columns& row, int version);

} // namespace data_builder
