#include "scenery/bgl_records.h"

#include "scenery/bgl_values.h"

#include <cmath>
#include <functional>

namespace data_builder::scenery {

namespace {

constexpr double FEET_PER_METRE = 1 / 0.3048;

// Fixed parts of the records, before their subrecords.
constexpr std::uint32_t AIRPORT_FS2004_FIXED = 0x34;
constexpr std::uint32_t AIRPORT_FSX_FIXED = 0x38;
constexpr std::uint32_t RUNWAY_FIXED = 0x34;
constexpr std::uint32_t DELETE_FIXED = 0x0C;
constexpr std::uint32_t NAVAID_FIXED = 0x28;
constexpr std::uint32_t LOCALIZER_SIZE = 0x10;

// Runway marking flags: each end closed.
constexpr std::uint16_t PRIMARY_CLOSED = 1 << 9;
constexpr std::uint16_t SECONDARY_CLOSED = 1 << 10;
constexpr std::uint16_t SURFACE_MASK = 0x7F;
constexpr std::uint16_t SURFACE_WATER = 0x02;
// Delete-airport flags.
constexpr std::uint16_t DELETE_ALL_FREQUENCIES = 1 << 3;
constexpr std::uint16_t DELETE_ALL_RUNWAYS = 1 << 5;
// VOR types 1 to 3 (terminal, low, high); 4 an ILS, 5 a VOT (a test transmitter).
constexpr std::uint8_t VOR_TERMINAL = 1, ILS = 4, VOT = 5;
constexpr std::uint8_t HAS_NAV = 1 << 0; // clear for a DME alone

// Airports' elevations as the X-Plane readers allow them, in feet.
constexpr double LOWEST_FT = -2000, HIGHEST_FT = 30000;
// A runway shorter than 1 m or longer than 30 km is no runway.
constexpr double SHORTEST_M = 1, LONGEST_M = 30000;

// The subrecords in [begin, end): each must be at least a header long and
// end inside the range, and together they must fill it. Calls `each` with
// (identifier, offset, size) and stops at the first reason it returns.
std::optional<std::string> walk_subrecords(
    const bgl_bytes& file, std::uint64_t begin, std::uint64_t end,
    const std::function<std::optional<std::string>(std::uint16_t, std::uint64_t, std::uint32_t)>&
        each) {
    std::uint64_t at = begin;
    while (at < end) {
        if (end - at < RECORD_HEADER)
            return "subrecord at " + hex(at) + ": " + std::to_string(end - at) +
                   " bytes left, fewer than a subrecord's header";
        const std::uint16_t id = file.u16(at);
        const std::uint32_t size = file.u32(at + 2);
        if (size < RECORD_HEADER)
            return "subrecord at " + hex(at) + ": size " + std::to_string(size) +
                   ", smaller than its own header";
        if (size > end - at)
            return "subrecord at " + hex(at) + ": size " + std::to_string(size) +
                   " claims more than the " + std::to_string(end - at) +
                   " bytes its record has left";
        if (auto reason = each(id, at, size)) return reason;
        at += size;
    }
    return std::nullopt;
}

// Subrecords the builder passes over (lights, a DME, a name) must add up too:
// why they do not, or nothing.
std::optional<std::string> subrecord_fault(const bgl_bytes& file, std::uint64_t begin,
                                           std::uint64_t end) {
    return walk_subrecords(file, begin, end, [](std::uint16_t, std::uint64_t, std::uint32_t) {
        return std::optional<std::string>();
    });
}

std::optional<geo_point> position_at(const bgl_bytes& file, std::uint64_t at) {
    auto lon = longitude(file.u32(at));
    auto lat = latitude(file.u32(at + 4));
    if (!lon || !lat) return std::nullopt;
    return geo_point{*lat, *lon};
}

decoded_record decode_runway(const bgl_bytes& file, std::uint64_t at, std::uint32_t size,
                             scenery_runway& r) {
    if (size < RUNWAY_FIXED)
        return "runway at " + hex(at) + ": size " + std::to_string(size) + ", its fields need " +
               std::to_string(RUNWAY_FIXED);
    const std::uint16_t surface = file.u16(at + 0x06) & SURFACE_MASK;
    for (int end = 0; end < 2; ++end) {
        auto designator =
            runway_designator(file.u8(at + 0x08 + 2 * end), file.u8(at + 0x09 + 2 * end));
        if (!designator) return "runway at " + hex(at) + ": no runway number or designator";
        r.designators[end] = *designator;
        const std::uint32_t ils = file.u32(at + 0x0C + 4 * end);
        if (ils != 0) {
            auto ident = packed_text(ils);
            if (!ident) return "runway at " + hex(at) + ": its ILS identifier is no text";
            r.ils[end] = *ident;
        }
    }
    auto centre = position_at(file, at + 0x14);
    if (!centre) return "runway at " + hex(at) + ": coordinates off the globe";
    r.centre = *centre;
    const float length = file.f32(at + 0x20), heading = file.f32(at + 0x28);
    if (!std::isfinite(length) || length < SHORTEST_M || length > LONGEST_M)
        return "runway at " + hex(at) + ": length out of range";
    if (!std::isfinite(heading) || heading < 0 || heading > 360)
        return "runway at " + hex(at) + ": heading out of range";
    r.length_m = length;
    r.true_heading = heading;
    const std::uint16_t markings = file.u16(at + 0x30);
    r.closed[0] = (markings & PRIMARY_CLOSED) != 0;
    r.closed[1] = (markings & SECONDARY_CLOSED) != 0;
    r.water = surface == SURFACE_WATER || r.designators[0].back() == 'W';
    // Its own subrecords (offset thresholds, lights) must add up too.
    if (auto reason = subrecord_fault(file, at + RUNWAY_FIXED, at + size))
        return "runway at " + hex(at) + ": " + *reason;
    return std::monostate{};
}

decoded_record decode_delete(const bgl_bytes& file, std::uint64_t at, std::uint32_t size,
                             scenery_delete& d) {
    if (size < DELETE_FIXED) return "delete record at " + hex(at) + ": too small";
    const std::uint16_t flags = file.u16(at + 0x06);
    const std::uint32_t runways = file.u8(at + 0x08), starts = file.u8(at + 0x09),
                        frequencies = file.u8(at + 0x0A);
    if (size != DELETE_FIXED + 4 * (runways + starts + frequencies))
        return "delete record at " + hex(at) + ": size " + std::to_string(size) +
               " does not hold its " + std::to_string(runways) + " runways, " +
               std::to_string(starts) + " starts and " + std::to_string(frequencies) +
               " frequencies";
    d.all_runways = (flags & DELETE_ALL_RUNWAYS) != 0;
    d.all_frequencies = (flags & DELETE_ALL_FREQUENCIES) != 0;
    std::uint64_t entry = at + DELETE_FIXED;
    for (std::uint32_t i = 0; i < runways; ++i, entry += 4) {
        const std::uint8_t sides = file.u8(entry + 3);
        auto primary = runway_designator(file.u8(entry + 1), sides & 0x0F);
        auto secondary = runway_designator(file.u8(entry + 2), sides >> 4);
        if (!primary || !secondary)
            return "delete record at " + hex(at) + ": runway " + std::to_string(i + 1) +
                   " has no runway number or designator";
        d.runways.emplace_back(*primary, *secondary);
    }
    entry += 4 * starts;
    for (std::uint32_t i = 0; i < frequencies; ++i, entry += 4)
        d.frequencies.push_back(file.u32(entry) & 0x0FFFFFFF);
    return std::monostate{};
}

} // namespace

decoded_record decode_airport(const bgl_bytes& file, std::uint64_t at, std::uint32_t size) {
    bool fsx = file.u16(at) == record_id::AIRPORT_FSX;
    std::uint32_t fixed = fsx ? AIRPORT_FSX_FIXED : AIRPORT_FS2004_FIXED;
    if (size < fixed)
        return "airport record of " + std::to_string(size) + " bytes, its fields need " +
               std::to_string(fixed);
    // Some compilers write FS2004's fields under FSX's identifier: where the
    // subrecords add up only after FS2004's fixed part, that is the layout.
    if (fsx && subrecord_fault(file, at + fixed, at + size) &&
        !subrecord_fault(file, at + AIRPORT_FS2004_FIXED, at + size)) {
        fsx = false;
        fixed = AIRPORT_FS2004_FIXED;
    }
    scenery_airport a;
    a.fsx_layout = fsx;
    auto position = position_at(file, at + 0x0C);
    if (!position) return std::string("airport coordinates off the globe");
    a.position = *position;
    a.elevation_m = file.i32(at + 0x14) / 1000.0;
    const double feet = a.elevation_m * FEET_PER_METRE;
    if (feet < LOWEST_FT || feet > HIGHEST_FT) return std::string("airport elevation out of range");
    auto variation = variation_east(file.f32(at + 0x24));
    if (!variation) return std::string("airport magnetic variation out of range");
    a.variation_east = *variation;
    auto ident = shifted_ident(file.u32(at + 0x28));
    if (!ident) return std::string("airport identifier is no text of letters and digits");
    a.ident = *ident;
    if (const std::uint32_t region = file.u32(at + 0x2C); region >> 5 != 0) {
        auto text = shifted_ident(region);
        if (text) a.region = *text;
    }
    auto reason =
        walk_subrecords(file, at + fixed, at + size,
                        [&](std::uint16_t id, std::uint64_t sub,
                            std::uint32_t sub_size) -> std::optional<std::string> {
                            if (id == record_id::RUNWAY) {
                                scenery_runway r;
                                decoded_record result = decode_runway(file, sub, sub_size, r);
                                if (auto* why = std::get_if<std::string>(&result)) return *why;
                                a.runways.push_back(std::move(r));
                            } else if (id == record_id::DELETE_AIRPORT) {
                                scenery_delete d;
                                decoded_record result = decode_delete(file, sub, sub_size, d);
                                if (auto* why = std::get_if<std::string>(&result)) return *why;
                                a.deletes.push_back(std::move(d));
                            }
                            return std::nullopt;
                        });
    if (reason) return "airport " + a.ident + ": " + *reason;
    return a;
}

decoded_record decode_vor_ils(const bgl_bytes& file, std::uint64_t at, std::uint32_t size) {
    if (size < NAVAID_FIXED)
        return "VOR or ILS record of " + std::to_string(size) + " bytes, its fields need " +
               std::to_string(NAVAID_FIXED);
    const std::uint8_t type = file.u8(at + 0x06), flags = file.u8(at + 0x07);
    if (type == VOT || (type != ILS && (flags & HAS_NAV) == 0)) return std::monostate{};
    if (type < VOR_TERMINAL || type > ILS)
        return "VOR or ILS record of unknown type " + std::to_string(type);
    auto position = position_at(file, at + 0x08);
    if (!position) return std::string("VOR or ILS coordinates off the globe");
    auto variation = variation_east(file.f32(at + 0x1C));
    if (!variation) return std::string("VOR or ILS magnetic variation out of range");
    auto ident = shifted_ident(file.u32(at + 0x20));
    if (!ident) return std::string("VOR or ILS identifier is no text of letters and digits");
    const std::uint32_t hz = file.u32(at + 0x14);

    if (type != ILS) {
        auto frequency = vor_frequency(hz);
        if (!frequency)
            return "VOR " + *ident + ": frequency " + std::to_string(hz) +
                   " Hz off the 50 kHz grid of 108.00 to 117.95 MHz";
        // A VOR's subrecords (its DME, its name) must still add up.
        if (auto reason = subrecord_fault(file, at + NAVAID_FIXED, at + size))
            return "VOR " + *ident + ": " + *reason;
        return scenery_station{{*ident, navaid_kind::vor, *frequency, *position}, *variation};
    }

    scenery_ils ils;
    ils.ident = *ident;
    ils.position = *position;
    ils.variation_east = *variation;
    auto frequency = localizer_frequency(hz);
    if (!frequency)
        return "ILS " + *ident + ": frequency " + std::to_string(hz) +
               " Hz off the 50 kHz grid of 108.10 to 111.95 MHz";
    ils.frequency = *frequency;
    auto airport = navaid_airport(file.u32(at + 0x24));
    if (!airport) return "ILS " + *ident + ": its airport identifier is no text";
    ils.airport = *airport;
    bool localizer = false;
    auto reason =
        walk_subrecords(file, at + NAVAID_FIXED, at + size,
                        [&](std::uint16_t id, std::uint64_t sub,
                            std::uint32_t sub_size) -> std::optional<std::string> {
                            if (id == record_id::GLIDE_SLOPE) ils.glide_slope = true;
                            if (id != record_id::LOCALIZER) return std::nullopt;
                            if (sub_size < LOCALIZER_SIZE)
                                return "localizer at " + hex(sub) + ": size " +
                                       std::to_string(sub_size) + ", its fields need " +
                                       std::to_string(LOCALIZER_SIZE);
                            const float heading = file.f32(sub + 0x08);
                            if (!std::isfinite(heading) || heading < 0 || heading > 360)
                                return "localizer at " + hex(sub) + ": heading out of range";
                            ils.true_heading = heading;
                            localizer = true;
                            return std::nullopt;
                        });
    if (reason) return "ILS " + *ident + ": " + *reason;
    if (!localizer) return "ILS " + *ident + ": no localizer subrecord";
    return ils;
}

decoded_record decode_ndb(const bgl_bytes& file, std::uint64_t at, std::uint32_t size) {
    if (size < NAVAID_FIXED)
        return "NDB record of " + std::to_string(size) + " bytes, its fields need " +
               std::to_string(NAVAID_FIXED);
    auto position = position_at(file, at + 0x0C);
    if (!position) return std::string("NDB coordinates off the globe");
    auto variation = variation_east(file.f32(at + 0x1C));
    if (!variation) return std::string("NDB magnetic variation out of range");
    auto ident = shifted_ident(file.u32(at + 0x20));
    if (!ident) return std::string("NDB identifier is no text of letters and digits");
    const std::uint32_t hz = file.u32(at + 0x08);
    auto frequency = ndb_frequency(hz);
    if (!frequency)
        return "NDB " + *ident + ": frequency " + std::to_string(hz) +
               " Hz off the 0.5 kHz grid of 100 to 1799.5 kHz";
    if (auto reason = subrecord_fault(file, at + NAVAID_FIXED, at + size))
        return "NDB " + *ident + ": " + *reason;
    return scenery_station{{*ident, navaid_kind::ndb, *frequency, *position}, *variation};
}

} // namespace data_builder::scenery
