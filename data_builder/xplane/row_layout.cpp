#include "xplane/row_layout.h"

#include "model/runway_designator.h"

namespace data_builder {

namespace {

constexpr int REGION_VERSION = 1100; // the first with a region column
constexpr int AIRPORT_COLUMN = 8;

bool is_designator(std::string_view text) {
    return parse_designator(text).has_value();
}

std::string quoted(std::string_view text) {
    return '"' + std::string(text) + '"';
}

} // namespace

int localizer_runway_column(int version) {
    return version >= REGION_VERSION ? AIRPORT_COLUMN + 2 : AIRPORT_COLUMN + 1;
}

bool is_region_code(std::string_view text) {
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return text.size() == 2 && letter(text[0]) && (letter(text[1]) || digit(text[1]));
}

row_layout check_localizer_row(const columns& row, int version) {
    const std::string_view next = row[AIRPORT_COLUMN + 1];
    const std::string_view after = row[AIRPORT_COLUMN + 2];
    if (version >= REGION_VERSION) {
        if (is_designator(next))
            return {row_fit::other_layout, quoted(next) + " stands where the region belongs"};
        if (!is_region_code(next)) return {row_fit::no_region, {}};
        if (!is_designator(after)) return {row_fit::no_designator, {}};
        return {};
    }
    if (is_designator(next)) return {};
    if (is_region_code(next) && is_designator(after))
        return {row_fit::other_layout, quoted(next) + " stands where the runway belongs"};
    return {row_fit::no_designator, {}};
}

} // namespace data_builder
