#include "data/number_conversion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace vostrel {

namespace {

// White space as the C library's "C" locale has it.
bool is_white_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Digits beyond these cannot move the nearest double: any double, or a
// midpoint between two, has fewer significant decimal digits.
constexpr std::size_t MAX_DIGITS = 800;
// Beyond 10^310 every value is past the largest double, below 10^-325 under
// half the least one.
constexpr std::int64_t MAX_ORDER = 310;
constexpr std::int64_t MIN_ORDER = -324;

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

// An unsigned integer of up to CAPACITY 32-bit limbs, least significant
// first, on the stack: enough for every number to_decimal works with exactly.
class big_integer {
public:
    static constexpr std::size_t CAPACITY = 128;
    // The largest: the divisor 10^(MAX_DIGITS - MIN_ORDER) shifted by 63 bits
    // (log2 10 < 3.322), and a limb of room.
    static_assert((MAX_DIGITS - MIN_ORDER) * 3322 / 1000 + 1 + 63 + 32 <= 32 * CAPACITY);

    explicit big_integer(std::uint64_t value) {
        for (; value != 0; value >>= 32)
            limbs_[size_++] = static_cast<std::uint32_t>(value);
    }

    void multiply_add(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::size_t i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
    }

    void multiply_by_power_of_ten(std::int64_t power) {
        for (; power >= 9; power -= 9)
            multiply_add(1'000'000'000u, 0);
        if (power > 0) multiply_add(POWERS_OF_TEN[power], 0);
    }

    void shift_left(std::int64_t bits) {
        if (size_ == 0 || bits == 0) return;
        const auto words = static_cast<std::size_t>(bits / 32);
        const int rest = static_cast<int>(bits % 32);
        limbs_[size_] = 0;
        for (std::size_t i = size_ + 1; i-- > 0;) {
            const std::uint32_t high = limbs_[i] << rest;
            const std::uint32_t low = rest != 0 && i > 0 ? limbs_[i - 1] >> (32 - rest) : 0;
            limbs_[i + words] = high | low;
        }
        for (std::size_t i = 0; i < words; ++i)
            limbs_[i] = 0;
        size_ += words + 1;
        trim();
    }

    void shift_right_one() {
        for (std::size_t i = 0; i < size_; ++i)
            limbs_[i] = (limbs_[i] >> 1) | (i + 1 < size_ ? limbs_[i + 1] << 31 : 0);
        trim();
    }

    bool is_zero() const { return size_ == 0; }

    std::int64_t bit_length() const {
        if (size_ == 0) return 0;
        return static_cast<std::int64_t>(32 * (size_ - 1)) + std::bit_width(limbs_[size_ - 1]);
    }

    // The 64 bits from `low` up; the bits below `low` are whether any is set.
    std::uint64_t bits_from(std::int64_t low, bool& any_below) const {
        const auto word = static_cast<std::size_t>(low / 32);
        const int rest = static_cast<int>(low % 32);
        any_below = false;
        for (std::size_t i = 0; i < word && i < size_; ++i)
            any_below = any_below || limbs_[i] != 0;
        if (rest != 0 && word < size_)
            any_below = any_below || (limbs_[word] & ((1u << rest) - 1)) != 0;
        // Three limbs from `word` hold the 64 bits whatever `rest` is.
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            const std::uint64_t limb = word + i < size_ ? limbs_[word + i] : 0;
            const int at = 32 * static_cast<int>(i) - rest;
            if (at >= 64) break;
            bits |= at >= 0 ? limb << at : limb >> -at;
        }
        return bits;
    }

    bool at_least(const big_integer& other) const {
        if (size_ != other.size_) return size_ > other.size_;
        for (std::size_t i = size_; i-- > 0;)
            if (limbs_[i] != other.limbs_[i]) return limbs_[i] > other.limbs_[i];
        return true;
    }

    // By `other`, which is not larger.
    void subtract(const big_integer& other) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            std::int64_t d = std::int64_t{limbs_[i]} - borrow -
                             (i < other.size_ ? std::int64_t{other.limbs_[i]} : 0);
            borrow = d < 0 ? 1 : 0;
            limbs_[i] = static_cast<std::uint32_t>(d + (borrow << 32));
        }
        trim();
    }

private:
    static constexpr std::uint32_t POWERS_OF_TEN[9] = {
        1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000};

    void trim() {
        while (size_ > 0 && limbs_[size_ - 1] == 0)
            --size_;
    }

    // Only the limbs below size_ hold anything: the rest are never read.
    std::array<std::uint32_t, CAPACITY + 1> limbs_;
    std::size_t size_ = 0;
};

// A positive binary value m x 2^exponent, m below 2^64; `inexact` when the
// true value lies above it by less than one unit of m.
struct binary_value {
    std::uint64_t m;
    std::int64_t exponent;
    bool inexact;
};

// The digits as one integer: at most MAX_DIGITS of them, in runs of nine.
big_integer integer_of(std::string_view digits) {
    big_integer n(0);
    for (std::size_t at = 0; at < digits.size(); at += 9) {
        const std::size_t run = std::min<std::size_t>(9, digits.size() - at);
        std::uint32_t value = 0;
        std::uint32_t scale = 1;
        for (std::size_t i = 0; i < run; ++i) {
            value = value * 10 + static_cast<std::uint32_t>(digits[at + i] - '0');
            scale *= 10;
        }
        n.multiply_add(scale, value);
    }
    return n;
}

// digits x 10^power as 64 bits and a binary exponent, by integer arithmetic
// alone: a product taken exactly, a quotient by long division with its
// remainder kept as `inexact`.
binary_value scaled(std::string_view digits, std::int64_t power, bool inexact) {
    // The common case, a whole number of at most 19 digits, needs no more.
    if (power == 0 && digits.size() <= 19) {
        std::uint64_t whole = 0;
        for (char c : digits)
            whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
        return {whole, 0, inexact};
    }
    big_integer n = integer_of(digits);
    std::int64_t exponent = 0;
    if (power >= 0) {
        n.multiply_by_power_of_ten(power);
    } else {
        big_integer divisor(1);
        divisor.multiply_by_power_of_ten(-power);
        // The quotient gets 63 or 64 bits: n is shifted to 63 bits more than
        // the divisor has, or the divisor to the length of n less 63.
        const std::int64_t shift = divisor.bit_length() + 63 - n.bit_length();
        if (shift >= 0)
            n.shift_left(shift);
        else
            divisor.shift_left(-shift);
        exponent = -shift;
        divisor.shift_left(63);
        std::uint64_t quotient = 0;
        for (int bit = 63; bit >= 0; --bit) {
            if (n.at_least(divisor)) {
                n.subtract(divisor);
                quotient |= std::uint64_t{1} << bit;
            }
            divisor.shift_right_one();
        }
        return {quotient, exponent, inexact || !n.is_zero()};
    }
    const std::int64_t low = std::max<std::int64_t>(0, n.bit_length() - 64);
    bool below = false;
    const std::uint64_t m = n.bits_from(low, below);
    return {m, low, inexact || below};
}

// The nearest double to the value, ties to even, built bit by bit; the
// largest finite double beyond the range.
double rounded(binary_value v) {
    constexpr int MANTISSA_BITS = 52;
    constexpr std::int64_t MAX_EXPONENT = 1023;
    constexpr std::int64_t MIN_EXPONENT = -1022;
    const int lead = std::countl_zero(v.m);
    std::uint64_t m = v.m << lead;
    // The value lies in [2^top, 2^(top + 1)).
    const std::int64_t top = v.exponent - lead + 63;
    if (top > MAX_EXPONENT) return std::numeric_limits<double>::max();
    // Bits kept: 53, fewer for a subnormal; none at all below half the least.
    const std::int64_t kept_bits =
        top >= MIN_EXPONENT ? MANTISSA_BITS + 1 : top - MIN_EXPONENT + MANTISSA_BITS + 1;
    if (kept_bits < 0) return 0.0;
    const std::int64_t dropped = 64 - kept_bits;
    std::uint64_t kept = dropped < 64 ? m >> dropped : 0;
    const bool half = ((m >> (dropped - 1)) & 1u) != 0;
    const std::uint64_t below_half =
        dropped > 1 ? m & ((std::uint64_t{1} << (dropped - 1)) - 1) : 0;
    if (half && (below_half != 0 || v.inexact || (kept & 1u) != 0)) ++kept;
    std::uint64_t bits;
    if (top >= MIN_EXPONENT) {
        std::int64_t exponent = top;
        if (kept >> (MANTISSA_BITS + 1) != 0) {
            kept >>= 1;
            ++exponent;
        }
        if (exponent > MAX_EXPONENT) return std::numeric_limits<double>::max();
        bits = static_cast<std::uint64_t>(exponent + MAX_EXPONENT) << MANTISSA_BITS |
               (kept & ((std::uint64_t{1} << MANTISSA_BITS) - 1));
    } else {
        // A subnormal that rounds up to 2^-1022 becomes the least normal.
        bits = kept;
    }
    return std::bit_cast<double>(bits);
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
    // The significant digits, from the first that is not 0, and where the
    // decimal point stands among them.
    std::size_t digits = 0;
    std::int64_t point_shift = 0; // digits after the point
    const std::size_t start = i;
    for (; i < text.size() && is_digit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && is_digit(text[i]); ++i) {
            ++digits;
            ++point_shift;
        }
    if (digits == 0) return 0.0;
    const std::size_t mantissa_end = i;
    // An exponent counts only with at least one digit: "5E" and "5E+" are 5.
    std::int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t j = i + 1;
        const bool exponent_negative = j < text.size() && text[j] == '-';
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        for (; j < text.size() && is_digit(text[j]); ++j)
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[j] - '0');
        if (exponent_negative) exponent = -exponent;
    }

    // The mantissa's digits without the point, leading and trailing zeros.
    char significant[MAX_DIGITS];
    std::size_t count = 0;
    bool beyond = false; // a digit other than 0 past the MAX_DIGITS kept
    std::int64_t power = exponent - point_shift;
    for (std::size_t k = start; k < mantissa_end; ++k) {
        const char c = text[k];
        if (c == '.' || (count == 0 && c == '0')) continue;
        if (count < MAX_DIGITS) {
            significant[count++] = c;
        } else {
            // Each digit not kept scales the kept ones by ten.
            beyond = beyond || c != '0';
            ++power;
        }
    }
    while (count > 0 && significant[count - 1] == '0') {
        --count;
        ++power;
    }
    double value = 0.0;
    const std::int64_t order = static_cast<std::int64_t>(count) + power; // 10^(order - 1) <= value
    if (count == 0 || order < MIN_ORDER)
        value = 0.0;
    else if (order > MAX_ORDER)
        value = std::numeric_limits<double>::max();
    else
        value = rounded(scaled({significant, count}, power, beyond));
    return negative ? -value : value;
}

} // namespace vostrel
