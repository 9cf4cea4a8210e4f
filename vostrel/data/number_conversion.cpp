#include "data/number_conversion.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <limits>

namespace vostrel {

namespace {

// White space as the C library's "C" locale has it.
bool is_white_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Skips white space and a sign; true for a minus.
bool skip_to_digits(std::string_view text, std::size_t& i) {
    while (i < text.size() && is_white_space(text[i]))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) return text[i++] == '-';
    return false;
}

// Whether a decimal number that fell out of the double range overflowed
// rather than underflowed. Its value is 0.D x 10^(order + exponent), where D
// begins at the first non-zero digit; out of range, that power is far from 0.
bool is_overflow(std::string_view mantissa, std::string_view exponent) {
    const auto first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) return false;
    const auto point = std::min(mantissa.find('.'), mantissa.size());
    const auto gap = static_cast<std::int64_t>(point) - static_cast<std::int64_t>(first);
    const std::int64_t order = first < point ? gap : gap + 1;
    std::size_t e = 0;
    const bool negative = skip_to_digits(exponent, e);
    std::int64_t power = 0;
    for (; e < exponent.size(); ++e)
        if (power < 1'000'000'000) power = power * 10 + (exponent[e] - '0');
    return order + (negative ? -power : power) > 0;
}

} // namespace

std::int32_t to_whole(std::string_view text) {
    std::size_t i = 0;
    const bool negative = skip_to_digits(text, i);
    constexpr std::uint64_t limit = std::uint64_t{1} << 31; // one past INT32_MAX
    std::uint64_t magnitude = 0;
    for (; i < text.size() && is_digit(text[i]); ++i)
        if (magnitude < limit)
            magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[i] - '0');
    if (magnitude > limit) magnitude = limit;
    if (negative)
        return magnitude == limit ? std::numeric_limits<std::int32_t>::min()
                                  : -static_cast<std::int32_t>(magnitude);
    return magnitude >= limit ? std::numeric_limits<std::int32_t>::max()
                              : static_cast<std::int32_t>(magnitude);
}

double to_decimal(std::string_view text) {
    std::size_t i = 0;
    const bool negative = skip_to_digits(text, i);
    const std::size_t start = i;
    std::size_t digits = 0;
    for (; i < text.size() && is_digit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && is_digit(text[i]); ++i)
            ++digits;
    if (digits == 0) return 0.0;
    const std::size_t mantissa_end = i;
    std::size_t end = i;
    // An exponent counts only with at least one digit: "5E" and "5E+" are 5.
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        std::size_t k = j;
        while (k < text.size() && is_digit(text[k]))
            ++k;
        if (k > j) end = k;
    }
    // The run holds only digits, a point and an exponent, so the conversion
    // cannot take a word or a hexadecimal form; it ignores the locale.
    double value = 0.0;
    const auto [stop, error] =
        std::from_chars(text.data() + start, text.data() + end, value, std::chars_format::general);
    (void)stop;
    if (error == std::errc::result_out_of_range) {
        const auto mantissa = text.substr(start, mantissa_end - start);
        const auto exponent = end > mantissa_end
                                  ? text.substr(mantissa_end + 1, end - mantissa_end - 1)
                                  : std::string_view{};
        value = is_overflow(mantissa, exponent) ? std::numeric_limits<double>::max() : 0.0;
    } else if (error != std::errc{}) {
        value = 0.0;
    }
    return negative ? -value : value;
}

} // namespace vostrel
