#include "model/runway_designator.h"

#include "model/geodesy.h"

#include <utility>

namespace data_builder {

namespace {

// A designator and a heading this far apart name opposite directions.
constexpr double MAX_DEGREES_DESIGNATOR_OFF = 90;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

std::optional<designator> parse_designator(std::string_view text) {
    std::size_t digits = 0;
    while (digits < text.size() && is_digit(text[digits]))
        ++digits;
    if (digits == 0 || digits > 2) return std::nullopt;
    const std::string_view rest = text.substr(digits);
    if (rest.size() > 1 || (rest.size() == 1 && !is_letter(rest[0]))) return std::nullopt;
    designator d;
    d.number = text[0] - '0';
    if (digits == 2) d.number = d.number * 10 + (text[1] - '0');
    if (d.number < 1 || d.number > 36) return std::nullopt;
    if (!rest.empty()) d.suffix = static_cast<char>(rest[0] & ~0x20); // upper case
    return d;
}

std::optional<bool> heading_fits_designator(std::string_view designator, double true_heading,
                                            double declination) {
    const std::optional<data_builder::designator> d = parse_designator(designator);
    if (!d) return std::nullopt;
    const double heading = d->suffix == 'T' ? true_heading : true_heading - declination;
    return degrees_between(heading, designator_heading(*d)) <= MAX_DEGREES_DESIGNATOR_OFF;
}

bool same_designator(std::string_view a, std::string_view b) {
    auto without_zeros = [](std::string_view d) {
        while (d.size() > 1 && d.front() == '0')
            d.remove_prefix(1);
        return d;
    };
    return without_zeros(a) == without_zeros(b);
}

end_order order_of_ends(const runway& r, double declination) {
    auto fits = [&](const runway_end& e, const std::string& designator) {
        return heading_fits_designator(designator, e.true_heading, declination);
    };
    const std::optional<bool> first = fits(r.ends[0], r.ends[0].designator);
    const std::optional<bool> second = fits(r.ends[1], r.ends[1].designator);
    if (!first || !second || (*first && *second)) return end_order::as_given;
    const std::optional<bool> first_swapped = fits(r.ends[0], r.ends[1].designator);
    const std::optional<bool> second_swapped = fits(r.ends[1], r.ends[0].designator);
    return *first_swapped && *second_swapped ? end_order::reversed : end_order::disagrees;
}

void swap_designators(runway& r) {
    std::swap(r.ends[0].designator, r.ends[1].designator);
}

} // namespace data_builder
