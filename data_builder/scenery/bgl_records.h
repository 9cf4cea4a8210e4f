// The airport and navaid records of FS2004's and FSX's BGL files, as the
// builder takes them, and their decoders. A decoder is given a record whose
// extent lies inside the file; it checks the record's size, the sizes of its
// subrecords and every value before it returns anything, and otherwise
// returns the reason (the record is then left out).
#pragma once

#include "model/world.h"
#include "scenery/bgl_bytes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace data_builder::scenery {

// Record and subrecord identifiers of the two layouts.
namespace record_id {
inline constexpr std::uint16_t AIRPORT_FS2004 = 0x0003;
inline constexpr std::uint16_t AIRPORT_FSX = 0x003C;
inline constexpr std::uint16_t RUNWAY = 0x0004;
inline constexpr std::uint16_t DELETE_AIRPORT = 0x0033;
inline constexpr std::uint16_t VOR_ILS = 0x0013;
inline constexpr std::uint16_t LOCALIZER = 0x0014;
inline constexpr std::uint16_t GLIDE_SLOPE = 0x0015;
inline constexpr std::uint16_t NDB = 0x0017;
} // namespace record_id

// Every record and subrecord begins with its identifier (2 bytes) and its
// size in bytes, these 6 bytes included (4 bytes).
inline constexpr std::uint32_t RECORD_HEADER = 6;

struct scenery_runway {
    std::string designators[2]; // primary end, secondary end: "09", "27L"
    std::string ils[2];         // the ILS identifier each end carries, or empty
    bool closed[2] = {false, false};
    bool water = false; // a water surface or a W designator
    geo_point centre;
    double length_m = 0;
    double true_heading = 0; // of the primary end, towards the secondary
};

// What a higher layer's airport removes from the same airport below it.
struct scenery_delete {
    bool all_runways = false;
    bool all_frequencies = false;
    std::vector<std::pair<std::string, std::string>> runways; // both ends' designators
    std::vector<std::uint32_t> frequencies;                   // COM frequencies, Hz
};

struct scenery_airport {
    std::string ident;
    std::string region; // empty when the record gives none
    geo_point position;
    double elevation_m = 0;
    double variation_east = 0;
    bool fsx_layout = false;
    std::vector<scenery_runway> runways;
    std::vector<scenery_delete> deletes;
};

struct scenery_ils {
    std::string ident;
    std::string airport; // empty when the record names none
    geo_point position;
    int frequency = 0; // 10 kHz units
    double variation_east = 0;
    double true_heading = 0; // of the localizer
    bool glide_slope = false;
};

struct scenery_station {
    navaid kind_and_place; // identifier, kind, frequency, position
    double variation_east = 0;
};

// One decoded record, or why it was left out.
using decoded_record =
    std::variant<std::monostate, scenery_airport, scenery_ils, scenery_station, std::string>;

// The record at [at, at + size) of `file`, the range checked by the caller.
// std::monostate for a record the builder does not use (a DME, a VOT).
decoded_record decode_airport(const bgl_bytes& file, std::uint64_t at, std::uint32_t size);
decoded_record decode_vor_ils(const bgl_bytes& file, std::uint64_t at, std::uint32_t size);
decoded_record decode_ndb(const bgl_bytes& file, std::uint64_t at, std::uint32_t size);

} // namespace data_builder::scenery
