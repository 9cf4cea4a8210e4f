// Numbers in the data files are read from the front of a text: white space,
// an optional sign, then the longest run that forms a number. Only plain
// decimal forms count: the words NAN, INF and INFINITY and hexadecimal forms
// such as 0X1A are text that holds no number (or only its leading 0).
//
// They are read here by hand, not by strtod or std::from_chars, because of
// the process the module runs in. The 32-bit module computes in the x87, and
// the simulator does not keep the control word the C runtime starts with:
// Direct3D sets 24-bit precision on the thread that calls the gauges, and
// add-ons leave other rounding modes set. A reading that computes in floating
// point rounds each of its steps as that control word says, so at 24 bits a
// course of 16777217 can come out as 16777216, and two spellings of one
// number as two values. These readings take the digits in integer arithmetic
// and build the nearest double bit by bit, so that no floating-point step
// rounds on the way: the value the text spells in every precision and
// rounding mode.
// (strtod would also take NAN, INF, hexadecimal forms and the locale's
// decimal point, which the files' format does not have.)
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
