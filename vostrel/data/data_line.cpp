#include "data/data_line.h"

#include <algorithm>

namespace vostrel {

namespace {

bool is_blank_once_prepared(char c) {
    return c == ' ' || c == '\r' || c == '\n';
}

char upper_case(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

void skip_blanks(std::string_view& rest) {
    const auto start = rest.find_first_not_of(' ');
    rest.remove_prefix(start == std::string_view::npos ? rest.size() : start);
}

std::string_view take_up_to_blank(std::string_view& rest) {
    const auto end = std::min(rest.find(' '), rest.size());
    const auto value = rest.substr(0, end);
    rest.remove_prefix(end);
    return value;
}

} // namespace

std::size_t first_blank(std::string_view line) {
    if (line.size() == 1) return NO_BLANK;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (is_blank_once_prepared(line[i])) return i;
    return NO_BLANK;
}

bool identifier_is(std::string_view line, std::size_t blank, std::string_view ident) {
    if (blank != ident.size()) return false;
    for (std::size_t i = 0; i < blank; ++i)
        if (upper_case(line[i]) != ident[i]) return false;
    return true;
}

bool line_names(std::string_view line, std::string_view ident) {
    // A line of one character is empty; a longer one is never that short.
    if (ident.empty() || line.size() <= ident.size()) return false;
    for (std::size_t i = 0; i < ident.size(); ++i)
        if (is_blank_once_prepared(line[i]) || upper_case(line[i]) != ident[i]) return false;
    return is_blank_once_prepared(line[ident.size()]);
}

std::span<char> prepare_line(std::string_view line, std::span<char, LINE_PIECE_MAX> buffer) {
    const std::size_t size = line.size() == 1 ? 0 : std::min(line.size(), LINE_PIECE_MAX);
    for (std::size_t i = 0; i < size; ++i) {
        const char c = line[i];
        buffer[i] = c == '\r' || c == '\n' ? ' ' : upper_case(c);
    }
    return buffer.first(size);
}

bool take_field(std::string_view& rest, std::string_view& value) {
    if (rest.empty()) return false;
    skip_blanks(rest);
    value = take_up_to_blank(rest);
    return true;
}

bool take_token(std::string_view& rest, std::string_view& token) {
    skip_blanks(rest);
    if (rest.empty()) return false;
    token = take_up_to_blank(rest);
    return true;
}

} // namespace vostrel
