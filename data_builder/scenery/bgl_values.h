// The value encodings of FS2004's and FSX's BGL files: packed identifiers,
// coordinates, magnetic variation, runway numbers and frequencies. Each
// decoder returns nothing for a value the layouts cannot hold, so that no
// such value becomes a runway or a frequency.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace data_builder::scenery {

// Letters and digits packed in base 38, the first character the most
// significant: 0 a blank (only as padding before the first character), 2 to
// 11 the digits, 12 to 37 the letters; 1 is no character. MXA3 is
// ((24 * 38 + 35) * 38 + 12) * 38 + 5 = 1367929. Nothing for 0 (no
// identifier), a 1, or a blank between characters.
std::optional<std::string> packed_text(std::uint32_t value);

// An airport's or a station's own identifier: the packed text above the low
// five bits, which hold something else (MXA3 is stored as 43773729).
std::optional<std::string> shifted_ident(std::uint32_t raw);

// The airport a navaid record names: bits 11 to 31 of its region field, packed
// without a shift (four characters at most). Empty when the field holds none.
std::optional<std::string> navaid_airport(std::uint32_t region_field);

// Degrees from the 32-bit grid: latitude 90 - raw * 180 / 2^29 (0 is the
// north pole, 2^29 the south pole), longitude raw * 360 / (3 * 2^28) - 180.
// Nothing beyond the poles or past 180 degrees east.
std::optional<double> latitude(std::uint32_t raw);
std::optional<double> longitude(std::uint32_t raw);

// The files store the variation with west positive (a value above 180 being
// east: 345 is 15 degrees east). Returns it east positive, as the builder
// takes it, for a finite value within +-360 degrees.
std::optional<double> variation_east(float stored);

// "09", "27L", "N": number 1 to 36, or 37 to 44 for the compass points N, NE,
// E, SE, S, SW, W, NW; designator 0 none, 1 L, 2 R, 3 C, 4 W (water), 5 A, 6 B.
std::optional<std::string> runway_designator(std::uint8_t number, std::uint8_t designator);

// Frequencies are stored in Hz. A VOR's lies on the 50 kHz grid from 108.00
// to 117.95 MHz, a localizer's from 108.10 to 111.95 MHz: returned in 10 kHz
// units (11030 is 110.30 MHz). An NDB's lies on the 0.5 kHz grid from 100 to
// 1799.5 kHz: returned in whole kHz, as the ADF takes its text.
std::optional<int> vor_frequency(std::uint32_t hz);
std::optional<int> localizer_frequency(std::uint32_t hz);
std::optional<int> ndb_frequency(std::uint32_t hz);

} // namespace data_builder::scenery
