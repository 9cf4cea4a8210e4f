#include "system/fields.h"

#include <charconv>
#include <cmath>

namespace data_builder {

namespace {
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
} // namespace

columns::columns(std::string_view line, int max) : line_(line) {
    if (max > MAX) max = MAX;
    std::size_t i = 0;
    while (count_ < max) {
        while (i < line.size() && is_blank(line[i]))
            ++i;
        if (i == line.size()) break;
        std::size_t start = i;
        while (i < line.size() && !is_blank(line[i]))
            ++i;
        items_[count_++] = line.substr(start, i - start);
    }
}

std::string_view columns::rest(int i) const {
    if (i >= count_) return {};
    std::size_t start = static_cast<std::size_t>(items_[i].data() - line_.data());
    std::string_view tail = line_.substr(start);
    while (!tail.empty() && is_blank(tail.back()))
        tail.remove_suffix(1);
    return tail;
}

std::optional<double> to_number(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return {};
    if (!std::isfinite(value)) return {}; // "nan", "inf": no value of any column
    return value;
}

std::optional<long> to_whole_number(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return {};
    return value;
}

int row_code(std::string_view line) {
    int code = 0;
    std::size_t i = 0;
    for (; i < line.size() && i < 6 && line[i] >= '0' && line[i] <= '9'; ++i)
        code = code * 10 + (line[i] - '0');
    if (i == 0) return -1;
    if (i < line.size() && !is_blank(line[i])) return -1;
    return code;
}

std::string_view trim_blanks(std::string_view line) {
    while (!line.empty() && is_blank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && is_blank(line.back()))
        line.remove_suffix(1);
    return line;
}

bool is_letters_and_digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!ok) return false;
    }
    return true;
}

std::string to_upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

} // namespace data_builder
