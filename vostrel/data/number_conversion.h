// Numbers in the data files are read from the front of a text: white space,
// an optional sign, then the longest run that forms a number. Only plain
// decimal forms count: the words NAN, INF and INFINITY and hexadecimal forms
// such as 0X1A are text that holds no number (or only its leading 0).
#pragma once

#include <cstdint>
#include <string_view>

namespace vostrel {

// Digits after the sign; 0 without any. Beyond the 32-bit range the value is
// held at the nearer bound.
std::int32_t to_whole(std::string_view text);

// Digits with an optional decimal point and exponent; 0 without any digit.
// Always finite: beyond the double range the value is held at the largest
// finite double of its sign, below it the value becomes 0.
double to_decimal(std::string_view text);

} // namespace vostrel
