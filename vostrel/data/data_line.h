// How both readers see a line: a to z upper-cased, carriage return and line
// feed turned into blanks (the line keeps its length), a line of one
// character emptied, and the blank as the only separator.
//
// The search looks only at a line's head: a line that does not name the
// requested airport is never copied or prepared as a whole.
#pragma once

#include "data/line_reader.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace vostrel {

inline constexpr std::size_t NO_BLANK = std::string_view::npos;

// Where the prepared line has its first blank; NO_BLANK when it has none,
// counting a line of one character as empty.
std::size_t first_blank(std::string_view line);

// Whether the text before the first blank at `blank`, upper-cased, is
// `ident` byte for byte.
bool identifier_is(std::string_view line, std::size_t blank, std::string_view ident);

// Whether the prepared line has an identifier of its own (its first blank at
// a position above 0) and it is `ident`: first_blank and identifier_is in
// one, looking no further than the identifier's length, so that a line of
// another airport costs a byte or two.
bool line_names(std::string_view line, std::string_view ident);

// The prepared line, written into `buffer`.
std::span<char> prepare_line(std::string_view line, std::span<char, LINE_PIECE_MAX> buffer);

// Runway fields and sub-fields: takes the next value from the front of
// `rest`, skipping blanks first; a rest of only blanks gives one last empty
// value. False once `rest` is empty.
bool take_field(std::string_view& rest, std::string_view& value);

// Navaid tokens: as take_field, but blanks at the end give no token.
bool take_token(std::string_view& rest, std::string_view& token);

} // namespace vostrel
