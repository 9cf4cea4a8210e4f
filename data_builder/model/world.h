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

struct airport {
    std::string ident;      // upper case letters and digits: what the pilot types
    std::string file_ident; // row 1's identifier where `1302 icao_code` names another
    std::string region;     // empty when the file names none
    double elevation_ft = 0;
    std::vector<runway> runways;
};

enum class localizer_kind { ils, loc };

struct localizer {
    std::string ident;   // upper case, as nav.dat gives it
    std::string airport; // upper case
    std::string runway;  // designator of the end it serves, upper case
    localizer_kind kind = localizer_kind::ils;
    int frequency = 0; // 10 kHz units: 10955 is 109.55 MHz
    double true_bearing = 0;
    std::optional<double> magnetic_course; // given by nav.dat 1150 and later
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

} // namespace data_builder
