#include "scenery/bgl_values.h"

#include <cmath>

namespace data_builder::scenery {

namespace {
constexpr std::uint32_t BASE = 38;
constexpr double GRID_LATITUDE = 536870912.0;  // 2^29: pole to pole
constexpr double GRID_LONGITUDE = 805306368.0; // 3 * 2^28: once around
} // namespace

std::optional<std::string> packed_text(std::uint32_t value) {
    if (value == 0) return std::nullopt;
    std::string text;
    while (value != 0) {
        const std::uint32_t code = value % BASE;
        value /= BASE;
        if (code == 1 || code == 0) return std::nullopt; // no character, or a blank inside
        text.insert(text.begin(), code < 12 ? static_cast<char>('0' + code - 2)
                                            : static_cast<char>('A' + code - 12));
    }
    return text;
}

std::optional<std::string> shifted_ident(std::uint32_t raw) {
    return packed_text(raw >> 5);
}

std::optional<std::string> navaid_airport(std::uint32_t region_field) {
    const std::uint32_t packed = region_field >> 11;
    if (packed == 0) return std::string();
    return packed_text(packed);
}

std::optional<double> latitude(std::uint32_t raw) {
    if (raw > static_cast<std::uint32_t>(GRID_LATITUDE)) return std::nullopt;
    return 90.0 - raw * (180.0 / GRID_LATITUDE);
}

std::optional<double> longitude(std::uint32_t raw) {
    if (raw > static_cast<std::uint32_t>(GRID_LONGITUDE)) return std::nullopt;
    return raw * (360.0 / GRID_LONGITUDE) - 180.0;
}

std::optional<double> variation_east(float stored) {
    if (!std::isfinite(stored) || std::abs(stored) > 360) return std::nullopt;
    double west = stored;
    if (west > 180) west -= 360;
    if (west <= -180) west += 360;
    return west == 0 ? 0.0 : -west;
}

std::optional<std::string> runway_designator(std::uint8_t number, std::uint8_t designator) {
    static const char* const COMPASS[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    static const char* const SIDES[] = {"", "L", "R", "C", "W", "A", "B"};
    if (number == 0 || number > 44 || designator > 6) return std::nullopt;
    std::string text;
    if (number <= 36) {
        text += static_cast<char>('0' + number / 10);
        text += static_cast<char>('0' + number % 10);
    } else {
        text = COMPASS[number - 37];
    }
    return text + SIDES[designator];
}

namespace {
std::optional<int> on_grid(std::uint32_t hz, std::uint32_t low, std::uint32_t high,
                           std::uint32_t step, std::uint32_t unit) {
    if (hz < low || hz > high || hz % step != 0) return std::nullopt;
    return static_cast<int>(hz / unit);
}
} // namespace

std::optional<int> vor_frequency(std::uint32_t hz) {
    return on_grid(hz, 108000000, 117950000, 50000, 10000);
}

std::optional<int> localizer_frequency(std::uint32_t hz) {
    return on_grid(hz, 108100000, 111950000, 50000, 10000);
}

std::optional<int> ndb_frequency(std::uint32_t hz) {
    return on_grid(hz, 100000, 1799500, 500, 1000);
}

} // namespace data_builder::scenery
