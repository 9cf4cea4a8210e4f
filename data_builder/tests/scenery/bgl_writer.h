// Writes small BGL files in FS2004's and FSX's layouts, field by field as the
// layouts document them, for the scenery reader's tests: a fixture builder
// that only writes, so that the reader is checked against the documented
// bytes rather than against itself.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bgl_writer {

// Base 38, first character most significant: digits 2 to 11, letters 12 to 37.
inline std::uint32_t packed(std::string_view text) {
    std::uint32_t value = 0;
    for (char c : text)
        value = value * 38 + static_cast<std::uint32_t>(c <= '9' ? c - '0' + 2 : c - 'A' + 12);
    return value;
}
// An airport's or station's identifier field: the packed text above five low bits.
inline std::uint32_t ident(std::string_view text, std::uint32_t low_bits = 0) {
    return packed(text) << 5 | low_bits;
}
inline std::uint32_t latitude(double degrees) {
    return static_cast<std::uint32_t>(std::llround((90 - degrees) * 536870912.0 / 180));
}
inline std::uint32_t longitude(double degrees) {
    return static_cast<std::uint32_t>(std::llround((degrees + 180) * 805306368.0 / 360));
}

class bytes {
public:
    bytes& u8(std::uint32_t v) {
        out_ += static_cast<char>(v & 0xFF);
        return *this;
    }
    bytes& u16(std::uint32_t v) { return u8(v).u8(v >> 8); }
    bytes& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    bytes& f32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return u32(bits);
    }
    bytes& raw(std::string_view b) {
        out_ += b;
        return *this;
    }
    bytes& position(double lat, double lon, double altitude_m) {
        return u32(longitude(lon))
            .u32(latitude(lat))
            .u32(static_cast<std::uint32_t>(
                static_cast<std::int32_t>(std::lround(altitude_m * 1000))));
    }
    const std::string& str() const { return out_; }

private:
    std::string out_;
};

// A record or subrecord: identifier, size with these 6 bytes, then the body.
inline std::string record(std::uint16_t id, const std::string& body) {
    return bytes().u16(id).u32(static_cast<std::uint32_t>(body.size() + 6)).raw(body).str();
}

struct runway_spec {
    std::uint8_t number = 9, side = 0; // primary end; the secondary is 18 apart
    std::uint8_t other_side = 0;
    std::string ils[2];
    double lat = 0, lon = 0;
    float length_m = 3000, heading = 90;
    std::uint16_t markings = 0; // bit 9: primary closed, bit 10: secondary closed
    std::uint16_t surface = 4;  // asphalt; 2 is water
    std::string subrecords;     // lights, thresholds
};

inline std::string runway(const runway_spec& r) {
    const std::uint8_t other =
        static_cast<std::uint8_t>(r.number > 18 ? r.number - 18 : r.number + 18);
    bytes b;
    b.u16(r.surface).u8(r.number).u8(r.side).u8(other).u8(r.other_side);
    b.u32(r.ils[0].empty() ? 0 : packed(r.ils[0])).u32(r.ils[1].empty() ? 0 : packed(r.ils[1]));
    b.position(r.lat, r.lon, 0).f32(r.length_m).f32(45).f32(r.heading).f32(300);
    b.u16(r.markings).u8(0).u8(0).raw(r.subrecords);
    return record(0x0004, b.str());
}

// Flags: bit 5 every runway, bit 3 every frequency. Runways as
// {primary number, secondary number, primary side, secondary side}.
inline std::string delete_airport(std::uint16_t flags,
                                  const std::vector<std::vector<std::uint8_t>>& runways = {},
                                  const std::vector<std::uint32_t>& frequencies_hz = {}) {
    bytes b;
    b.u16(flags)
        .u8(static_cast<std::uint32_t>(runways.size()))
        .u8(0)
        .u8(static_cast<std::uint32_t>(frequencies_hz.size()))
        .u8(0);
    for (const auto& r : runways)
        b.u8(4).u8(r[0]).u8(r[1]).u8(static_cast<std::uint32_t>(r[2] | r[3] << 4));
    for (std::uint32_t f : frequencies_hz)
        b.u32(f | 1u << 28);
    return record(0x0033, b.str());
}

struct airport_spec {
    bool fsx = true; // record 0x003C with its four further bytes, else FS2004's 0x0003
    std::string ident = "KXYZ";
    double lat = 0, lon = 0, elevation_m = 0;
    float magvar = 0; // as stored: west positive
    std::vector<std::string> subrecords;
};

inline std::string airport(const airport_spec& a) {
    std::uint32_t runways = 0;
    for (const std::string& s : a.subrecords)
        runways += s.size() > 1 && s[0] == 0x04 && s[1] == 0;
    bytes b;
    b.u8(runways).u8(0).u8(0).u8(0).u8(0).u8(0);
    b.position(a.lat, a.lon, a.elevation_m).position(a.lat, a.lon, a.elevation_m);
    b.f32(a.magvar).u32(ident(a.ident, 1)).u32(0).u32(0);
    if (a.fsx) b.u32(0);
    for (const std::string& s : a.subrecords)
        b.raw(s);
    return record(a.fsx ? 0x003C : 0x0003, b.str());
}

struct station_spec {
    station_spec(std::string i, double la, double lo, std::uint32_t h, float m = 0,
                 std::string ap = {})
        : ident(std::move(i)), lat(la), lon(lo), hz(h), magvar(m), airport(std::move(ap)) {}
    std::string ident;
    double lat, lon;
    std::uint32_t hz;
    float magvar;        // as stored: west positive
    std::string airport; // ILS only: the airport it serves
};

inline std::string navaid_fields(const station_spec& s, std::uint8_t type, std::uint8_t flags) {
    if (s.airport.size() > 4)
        throw std::invalid_argument("a navaid's airport has 4 characters at most");
    const std::uint32_t region = s.airport.empty() ? 0 : packed(s.airport) << 11;
    return bytes()
        .u8(type)
        .u8(flags)
        .position(s.lat, s.lon, 0)
        .u32(s.hz)
        .f32(40000)
        .f32(s.magvar)
        .u32(ident(s.ident))
        .u32(region)
        .str();
}

// Type 1 to 3 a VOR (flags bit 0: it has a VOR, not only a DME).
inline std::string vor(const station_spec& s, std::uint8_t type = 2, std::uint8_t flags = 1) {
    return record(0x0013, navaid_fields(s, type, flags));
}

inline std::string ils(const station_spec& s, float true_heading, bool glide_slope = true) {
    std::string body = navaid_fields(s, 4, 1);
    body += record(0x0014, bytes().u8(0).u8(0).f32(true_heading).f32(5).str());
    if (glide_slope) body += record(0x0015, bytes().position(s.lat, s.lon, 0).f32(3).f32(3).str());
    return record(0x0013, body);
}

inline std::string ndb(const station_spec& s) {
    return record(0x0017, bytes()
                              .u16(1)
                              .u32(s.hz)
                              .position(s.lat, s.lon, 0)
                              .f32(40000)
                              .f32(s.magvar)
                              .u32(ident(s.ident))
                              .u32(0)
                              .str());
}

inline constexpr std::uint32_t AIRPORT_SECTION = 0x03, VOR_ILS_SECTION = 0x13, NDB_SECTION = 0x17;

struct section_spec {
    std::uint32_t type;
    std::vector<std::string> records; // one subsection holds them all
};

// Header (0x38 bytes), the section table, each section's one-entry
// subsection table, then the records.
inline std::string file(const std::vector<section_spec>& sections) {
    const std::uint32_t tables = 0x38 + 20 * static_cast<std::uint32_t>(sections.size());
    std::uint32_t data = tables + 16 * static_cast<std::uint32_t>(sections.size());
    bytes b;
    b.u32(0x19920201).u32(0x38).u32(0).u32(0).u32(0x08051803);
    b.u32(static_cast<std::uint32_t>(sections.size()));
    for (int i = 0; i < 8; ++i)
        b.u32(0);
    for (std::size_t i = 0; i < sections.size(); ++i)
        b.u32(sections[i].type)
            .u32(1)
            .u32(1)
            .u32(tables + 16 * static_cast<std::uint32_t>(i))
            .u32(16);
    for (const section_spec& s : sections) {
        std::uint32_t size = 0;
        for (const std::string& r : s.records)
            size += static_cast<std::uint32_t>(r.size());
        b.u32(0).u32(static_cast<std::uint32_t>(s.records.size())).u32(data).u32(size);
        data += size;
    }
    for (const section_spec& s : sections)
        for (const std::string& r : s.records)
            b.raw(r);
    return b.str();
}

} // namespace bgl_writer
