// The runway data file's line: its identifier, a field read and ignored, the
// elevation, then up to twenty runway fields of up to six sub-fields joined
// by underscores. The display's reader and the data builder both hold to
// these limits; this header includes nothing, so that the builder may too.
#pragma once

#include <cstddef>

namespace vostrel {

inline constexpr std::size_t FIRST_RUNWAY_FIELD = 3; // after the identifier, field 1, the elevation
inline constexpr std::size_t RUNWAY_FIELDS = 20;     // a line's most; the rest are not read
inline constexpr std::size_t SUB_FIELDS = 6;

} // namespace vostrel
