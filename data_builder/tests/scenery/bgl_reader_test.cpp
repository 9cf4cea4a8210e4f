// The BGL reader on files written from the documented layouts: the value
// encodings, each record of both layouts, and broken files.
#include "bgl_writer.h"
#include "scenery/bgl_file.h"
#include "scenery/bgl_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace data_builder;
using namespace data_builder::scenery;
namespace w = bgl_writer;

TEST(SceneryValues, PackedIdentifiersDecodeToLettersAndDigitsOrToNothing) {
    // The documented example: MXA3 stored as 43773729 (the low five bits hold 1).
    EXPECT_EQ(shifted_ident(43773729), "MXA3");
    EXPECT_EQ(packed_text(1367929), "MXA3");
    EXPECT_EQ(packed_text(w::packed("KSFO")), "KSFO");
    EXPECT_EQ(packed_text(w::packed("3N5")), "3N5");
    EXPECT_EQ(packed_text(w::packed("Z9Z9Z")), "Z9Z9Z");
    EXPECT_EQ(packed_text(0), std::nullopt);                 // no identifier
    EXPECT_EQ(packed_text(1), std::nullopt);                 // code 1 is no character
    EXPECT_EQ(packed_text(12 * 38 + 0), std::nullopt);       // a blank after A
    EXPECT_EQ(packed_text(12 * 38 * 38 + 13), std::nullopt); // A, blank, B
    EXPECT_EQ(navaid_airport(w::packed("KSFO") << 11 | 0x7FF), "KSFO");
    EXPECT_EQ(navaid_airport(0x7FF), ""); // a region only
}

TEST(SceneryValues, CoordinatesReachThePolesAndTheAntimeridianButNotBeyond) {
    EXPECT_DOUBLE_EQ(*latitude(0), 90);
    EXPECT_DOUBLE_EQ(*latitude(0x10000000), 0);
    EXPECT_DOUBLE_EQ(*latitude(0x20000000), -90);
    EXPECT_EQ(latitude(0x20000001), std::nullopt);
    EXPECT_EQ(latitude(0xFFFFFFFF), std::nullopt);
    EXPECT_DOUBLE_EQ(*longitude(0), -180);
    EXPECT_DOUBLE_EQ(*longitude(0x18000000), 0);
    EXPECT_DOUBLE_EQ(*longitude(0x30000000), 180);
    EXPECT_EQ(longitude(0x30000001), std::nullopt);
    EXPECT_NEAR(*latitude(w::latitude(37.618972)), 37.618972, 1e-6);
    EXPECT_NEAR(*longitude(w::longitude(-122.374889)), -122.374889, 1e-6);
}

TEST(SceneryValues, VariationIsStoredWestPositiveAndTurnedEastPositive) {
    struct {
        float stored;
        std::optional<double> east;
    } cases[] = {{345, 15},
                 {15, -15},
                 {-15, 15},
                 {0, 0},
                 {180, -180},
                 {360, 0},
                 {400, std::nullopt},
                 {std::numeric_limits<float>::quiet_NaN(), std::nullopt},
                 {std::numeric_limits<float>::infinity(), std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        auto east = variation_east(c.stored);
        ASSERT_EQ(east.has_value(), c.east.has_value());
        if (east) {
            EXPECT_NEAR(*east, *c.east, 1e-6);
        }
    }
}

TEST(SceneryValues, RunwayNumbersAndFrequenciesOffTheirGridsGiveNothing) {
    EXPECT_EQ(runway_designator(9, 1), "09L");
    EXPECT_EQ(runway_designator(27, 0), "27");
    EXPECT_EQ(runway_designator(36, 3), "36C");
    EXPECT_EQ(runway_designator(37, 0), "N");
    EXPECT_EQ(runway_designator(44, 0), "NW");
    EXPECT_EQ(runway_designator(0, 0), std::nullopt);
    EXPECT_EQ(runway_designator(45, 0), std::nullopt);
    EXPECT_EQ(runway_designator(9, 7), std::nullopt);

    EXPECT_EQ(vor_frequency(113100000), 11310);
    EXPECT_EQ(vor_frequency(108000000), 10800);
    EXPECT_EQ(vor_frequency(117950000), 11795);
    EXPECT_EQ(vor_frequency(113110000), std::nullopt); // between two channels
    EXPECT_EQ(vor_frequency(118000000), std::nullopt);
    EXPECT_EQ(localizer_frequency(110300000), 11030);
    EXPECT_EQ(localizer_frequency(108000000), std::nullopt);
    EXPECT_EQ(localizer_frequency(112000000), std::nullopt);
    EXPECT_EQ(ndb_frequency(352000), 352);
    EXPECT_EQ(ndb_frequency(415500), 415); // the ADF reads the whole kHz
    EXPECT_EQ(ndb_frequency(352300), std::nullopt);
    EXPECT_EQ(ndb_frequency(99500), std::nullopt);
    EXPECT_EQ(ndb_frequency(1800000), std::nullopt);
}

namespace {

std::string sample_airport(bool fsx) {
    w::runway_spec r;
    r.number = 10;
    r.side = 2; // 10R/28L
    r.other_side = 1;
    r.ils[1] = "IGWQ";
    r.lat = 37.6;
    r.lon = -122.4;
    r.length_m = 3200;
    r.heading = 118;
    r.markings = 1 << 9;                                    // the primary end closed
    r.subrecords = w::record(0x0005, std::string(10, 'x')); // an offset threshold, passed over
    w::airport_spec a;
    a.fsx = fsx;
    a.ident = "KSFO";
    a.lat = 37.61;
    a.lon = -122.37;
    a.elevation_m = 4;
    a.magvar = 346;
    a.subrecords = {w::record(0x0019, "SAN FRANCISCO"), w::runway(r)};
    return w::airport(a);
}

} // namespace

TEST(SceneryBgl, AnAirportOfEitherLayoutGivesItsFieldsAndRunways) {
    // FS2004's fields under FSX's identifier, as some compilers write them.
    std::string mixed = sample_airport(false);
    mixed[0] = 0x3C;
    for (const auto& [fsx, record] :
         {std::pair{false, sample_airport(false)}, std::pair{true, sample_airport(true)},
          std::pair{false, mixed}}) {
        SCOPED_TRACE(record[0] == 0x3C ? (fsx ? "FSX" : "FS2004 fields as FSX") : "FS2004");
        const bgl_contents c = read_bgl(w::file({{w::AIRPORT_SECTION, {record}}}));
        ASSERT_EQ(c.state, bgl_state::read);
        EXPECT_TRUE(c.problems.empty());
        ASSERT_EQ(c.airports.size(), 1u);
        const scenery_airport& a = c.airports[0];
        EXPECT_EQ(a.ident, "KSFO");
        EXPECT_EQ(a.fsx_layout, fsx);
        EXPECT_NEAR(a.position.latitude, 37.61, 1e-6);
        EXPECT_NEAR(a.position.longitude, -122.37, 1e-6);
        EXPECT_NEAR(a.elevation_m, 4, 1e-9);
        EXPECT_NEAR(a.variation_east, 14, 1e-5);
        ASSERT_EQ(a.runways.size(), 1u);
        const scenery_runway& r = a.runways[0];
        EXPECT_EQ(r.designators[0], "10R");
        EXPECT_EQ(r.designators[1], "28L");
        EXPECT_EQ(r.ils[0], "");
        EXPECT_EQ(r.ils[1], "IGWQ");
        EXPECT_TRUE(r.closed[0]);
        EXPECT_FALSE(r.closed[1]);
        EXPECT_FLOAT_EQ(static_cast<float>(r.length_m), 3200);
        EXPECT_FLOAT_EQ(static_cast<float>(r.true_heading), 118);
    }
}

TEST(SceneryBgl, VorIlsAndNdbRecordsGiveTheirStations) {
    const std::string bytes =
        w::file({{w::VOR_ILS_SECTION,
                  {w::vor({"SFO", 37.62, -122.37, 115800000, 343}),
                   w::ils({"IGWQ", 37.6, -122.35, 111700000, 346, "KSFO"}, 298.5f),
                   w::ils({"ISFO", 37.6, -122.35, 109550000, 346}, 118.5f, false),
                   w::vor({"DME", 37, -122, 115800000, 0}, 2, 0), // a DME alone
                   w::vor({"VOT", 37, -122, 115800000, 0}, 5)}},
                 {w::NDB_SECTION, {w::ndb({"OSI", 37.39, -122.28, 347500, 343})}}});
    const bgl_contents c = read_bgl(bytes);
    ASSERT_EQ(c.state, bgl_state::read);
    EXPECT_TRUE(c.problems.empty());
    ASSERT_EQ(c.stations.size(), 2u);
    EXPECT_EQ(c.stations[0].kind_and_place.ident, "SFO");
    EXPECT_EQ(c.stations[0].kind_and_place.kind, navaid_kind::vor);
    EXPECT_EQ(c.stations[0].kind_and_place.frequency, 11580);
    EXPECT_NEAR(c.stations[0].variation_east, 17, 1e-5);
    EXPECT_EQ(c.stations[1].kind_and_place.ident, "OSI");
    EXPECT_EQ(c.stations[1].kind_and_place.kind, navaid_kind::ndb);
    EXPECT_EQ(c.stations[1].kind_and_place.frequency, 347);
    ASSERT_EQ(c.ils.size(), 2u);
    EXPECT_EQ(c.ils[0].ident, "IGWQ");
    EXPECT_EQ(c.ils[0].airport, "KSFO");
    EXPECT_EQ(c.ils[0].frequency, 11170);
    EXPECT_FLOAT_EQ(static_cast<float>(c.ils[0].true_heading), 298.5f);
    EXPECT_TRUE(c.ils[0].glide_slope);
    EXPECT_EQ(c.ils[1].airport, "");
    EXPECT_FALSE(c.ils[1].glide_slope);
}

TEST(SceneryBgl, ARecordWithABadValueIsLeftOutAndListedWithItsOffset) {
    w::runway_spec off_grid;
    off_grid.lat = 91; // past the pole
    const std::string good = w::vor({"GUD", 1, 1, 113000000, 0});
    struct {
        const char* what;
        std::string record;
        const char* reason;
    } cases[] = {
        {"a frequency between channels", w::vor({"BAD", 1, 1, 113010000, 0}), "50 kHz grid"},
        {"a localizer frequency of a VOR channel", w::ils({"IBAD", 1, 1, 112000000, 0}, 10),
         "108.10"},
        {"a variation beyond 360", w::vor({"BAD", 1, 1, 113000000, 500}), "variation"},
        {"an ILS without localizer",
         w::record(0x0013, w::navaid_fields({"IBAD", 1, 1, 110100000, 0}, 4, 1)), "no localizer"},
        {"a subrecord of size zero",
         w::record(0x0013,
                   w::navaid_fields({"BAD", 1, 1, 113000000, 0}, 2, 1) + std::string(6, '\0')),
         "smaller than its own header"},
        {"a record smaller than its fields", w::record(0x0013, std::string(10, '\1')),
         "fields need"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bgl_contents got = read_bgl(w::file({{w::VOR_ILS_SECTION, {good, c.record}}}));
        ASSERT_EQ(got.state, bgl_state::read);
        ASSERT_EQ(got.stations.size(), 1u);
        EXPECT_EQ(got.stations[0].kind_and_place.ident, "GUD");
        EXPECT_TRUE(got.ils.empty());
        ASSERT_EQ(got.problems.size(), 1u);
        EXPECT_EQ(got.problems[0].offset, 0x38u + 20 + 16 + good.size());
        EXPECT_NE(got.problems[0].reason.find(c.reason), std::string::npos)
            << got.problems[0].reason;
    }
    // A runway off the globe takes its airport with it: no half of an airport.
    w::airport_spec a;
    a.subrecords = {w::runway(off_grid)};
    const bgl_contents got = read_bgl(w::file({{w::AIRPORT_SECTION, {w::airport(a)}}}));
    EXPECT_TRUE(got.airports.empty());
    ASSERT_EQ(got.problems.size(), 1u);
    EXPECT_NE(got.problems[0].reason.find("off the globe"), std::string::npos);
}

namespace {
void put32(std::string& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>(v >> (8 * i) & 0xFF);
}
// Offsets in a file of one section: its entry, its subsection entry, its first record.
constexpr std::size_t SECTION = 0x38, SUBSECTION = 0x38 + 20, RECORDS = 0x38 + 20 + 16;
} // namespace

TEST(SceneryBgl, BrokenTablesLeaveTheFileOrSubsectionOutAndNeverARecord) {
    const std::string good =
        w::file({{w::VOR_ILS_SECTION,
                  {w::vor({"ABC", 1, 1, 113000000, 0}), w::vor({"DEF", 2, 2, 113500000, 0})}}});
    struct {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        bgl_state state;
        const char* reason;
    } cases[] = {
        {"sections beyond the file", 0x14, 0xFFFFFFFF, bgl_state::broken, "past the end"},
        {"a subsection table past the end", SECTION + 12, 0xFFFFFFF0, bgl_state::broken,
         "past the end"},
        {"a table size that is no count of entries", SECTION + 16, 17, bgl_state::broken,
         "do not fill"},
        {"subsections beyond the table", SECTION + 8, 0x40000000, bgl_state::broken, "do not fill"},
        {"records past the end", SUBSECTION + 8, 0xFFFFFF00, bgl_state::broken, "past the end"},
        {"a subsection size that overflows", SUBSECTION + 12, 0xFFFFFFFF, bgl_state::broken,
         "past the end"},
        {"a record claiming more than its section", RECORDS + 2, 0x7FFFFFFF, bgl_state::read,
         "claims more"},
        {"a record of size zero (a loop of sizes)", RECORDS + 2, 0, bgl_state::read,
         "smaller than its own header"},
        {"more records than the subsection gives", SUBSECTION + 4, 1, bgl_state::read,
         "more records"},
        {"fewer records than the subsection gives", SUBSECTION + 4, 3, bgl_state::read,
         "where it gives 3"},
        {"an unknown header version", 0x10, 0x08051804, bgl_state::broken, "unknown version"},
        {"a later simulator's header", 0x04, 0x40, bgl_state::later_layout, "later simulator"},
        {"20-byte subsection entries", SECTION + 4, 0x10001, bgl_state::later_layout,
         "later simulator"},
        {"a later simulator's record", RECORDS, 0x0105, bgl_state::later_layout, "later simulator"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = good;
        if (c.at == RECORDS)
            bytes[RECORDS] = static_cast<char>(c.value),
            bytes[RECORDS + 1] = static_cast<char>(c.value >> 8);
        else
            put32(bytes, c.at, c.value);
        const bgl_contents got = read_bgl(bytes);
        EXPECT_EQ(got.state, c.state);
        EXPECT_TRUE(got.stations.empty());
        ASSERT_FALSE(got.problems.empty());
        EXPECT_NE(got.problems.back().reason.find(c.reason), std::string::npos)
            << got.problems.back().reason;
    }
}

TEST(SceneryBgl, GarbageAndOlderFormatsAreNotReadAndAFileCutShortGivesNothingHalfRead) {
    EXPECT_EQ(read_bgl("").state, bgl_state::other_format);
    EXPECT_EQ(read_bgl(std::string(4000, '\x5A')).state, bgl_state::other_format);
    // FS2002 and before: the header of the older format begins with its world set number.
    EXPECT_EQ(read_bgl(std::string("\x01\x00", 2) + std::string(200, '\0')).state,
              bgl_state::other_format);

    w::runway_spec r;
    r.ils[0] = "IXYZ";
    w::airport_spec a;
    a.subrecords = {w::runway(r), w::delete_airport(1 << 5)};
    const std::string whole =
        w::file({{w::AIRPORT_SECTION, {w::airport(a)}},
                 {w::VOR_ILS_SECTION, {w::ils({"IXYZ", 0, 0.1, 110100000, 0}, 270)}},
                 {w::NDB_SECTION, {w::ndb({"XY", 0, 0.2, 350000, 0})}}});
    ASSERT_EQ(read_bgl(whole).airports.size(), 1u);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        const bgl_contents got = read_bgl(std::string_view(whole).substr(0, length));
        EXPECT_NE(got.state, bgl_state::read);
        EXPECT_TRUE(got.airports.empty() && got.ils.empty() && got.stations.empty());
        EXPECT_FALSE(got.problems.empty());
    }
}

TEST(SceneryBgl, NoSingleByteChangedAnywhereMakesAValueOffItsGrid) {
    w::runway_spec r;
    r.ils[0] = "IXYZ";
    w::airport_spec a;
    a.subrecords = {w::runway(r), w::delete_airport(0, {{9, 27, 0, 0}}, {118100000})};
    const std::string whole = w::file(
        {{w::AIRPORT_SECTION, {w::airport(a)}},
         {w::VOR_ILS_SECTION,
          {w::ils({"IXYZ", 0, 0.1, 110100000, 0}, 270), w::vor({"XYZ", 0, 0.1, 113000000, 0})}},
         {w::NDB_SECTION, {w::ndb({"XY", 0, 0.2, 350000, 0})}}});
    for (std::size_t at = 0; at < whole.size(); ++at)
        for (unsigned char value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            std::string bytes = whole;
            bytes[at] = static_cast<char>(value);
            const bgl_contents got = read_bgl(bytes);
            for (const scenery_airport& x : got.airports) {
                EXPECT_TRUE(std::abs(x.position.latitude) <= 90 &&
                            std::abs(x.position.longitude) <= 180);
                for (const scenery_runway& y : x.runways)
                    EXPECT_TRUE(y.length_m >= 1 && y.length_m <= 30000 && y.true_heading >= 0 &&
                                y.true_heading <= 360);
            }
            for (const scenery_ils& x : got.ils)
                EXPECT_TRUE(x.frequency >= 10810 && x.frequency <= 11195 && x.frequency % 5 == 0);
            for (const scenery_station& x : got.stations)
                EXPECT_TRUE(x.kind_and_place.kind == navaid_kind::ndb
                                ? x.kind_and_place.frequency >= 100 &&
                                      x.kind_and_place.frequency <= 1799
                                : x.kind_and_place.frequency % 5 == 0);
        }
}
