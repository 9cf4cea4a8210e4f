// What the builder takes from apt.dat and nav.dat: airports with their land
// runways, localizers, VORs and NDBs.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace data_builder {

struct geo_point {
    double latitude = 0;  // degrees, north positive
    double longitude = 0; // degrees, east positive
};

struct runway_end {
    std::string designator; // upper case, as in apt.dat ("04L")
    geo_point threshold;
    double true_heading = 0; // along the runway towards the other end, degrees
};

struct runway {
    runway_end ends[2];
    double length_m = 0;
};

// The longest airport identifier taken: X-Plane's own run to 7 characters
// ("XQ00001"), ICAO codes have 4. Longer text is no identifier a pilot types.
inline constexpr std::size_t MAX_IDENT_LENGTH = 7;

struct airport {
    std::string ident;      // upper case letters and digits: what the pilot types
    std::string file_ident; // row 1's identifier where `1302 icao_code` names another
    std::string region;     // two characters ("LF", "K1"); empty when the file names none
    bool closed = false;    // marked "[X]" before its name
    double elevation_ft = 0;
    double declination = 0; // magnetic variation at its reference point, degrees east
    std::vector<runway> runways;
};

enum class localizer_kind { ils, loc };

struct localizer {
    std::string ident;   // upper case, as nav.dat gives it
    std::string airport; // upper case
    std::string runway;  // designator of the end it serves, upper case
    localizer_kind kind = localizer_kind::ils;
    geo_point antenna;
    int frequency = 0; // 10 kHz units: 10955 is 109.55 MHz
    double true_bearing = 0;
    std::optional<double> magnetic_course; // published: nav.dat 1150 and later
};

enum class navaid_kind { vor, ndb };

struct navaid {
    std::string ident;
    navaid_kind kind = navaid_kind::vor;
    int frequency = 0; // VOR: 10 kHz units; NDB: whole kHz
    geo_point position;
};

// A VHF frequency in 10 kHz units as the radio takes it: 10955 is "109.55".
inline std::string megahertz_text(int frequency) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d.%02d", frequency / 100, frequency % 100);
    return text;
}

// "12.3": an angle as the summary lists it.
inline std::string degrees_text(double degrees) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", degrees);
    return text;
}

} // namespace data_builder
