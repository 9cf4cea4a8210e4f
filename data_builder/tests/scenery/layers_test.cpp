// The layers as the simulator applies them: runway ends tied to their ILS,
// higher layers amending and deleting, stations listed once, closed runways
// and placeholder airports left out, variations of each sign.
#include "bgl_writer.h"
#include "model/geodesy.h"
#include "scenery/layers.h"
#include "scenery/localizer_ties.h"

#include <gtest/gtest.h>

using namespace data_builder;
using namespace data_builder::scenery;
namespace w = bgl_writer;

namespace {

// Each file an area of its own, the first the lowest layer.
scenery_world layered(const std::vector<std::string>& files, scenery_report& report) {
    std::vector<layered_file> layers;
    for (const std::string& bytes : files) {
        layers.push_back({report.areas.size(), read_bgl(bytes)});
        EXPECT_TRUE(layers.back().contents.problems.empty());
        report.areas.emplace_back();
    }
    return apply_layers(layers, report);
}

w::runway_spec runway_at(double lat, double lon, std::uint8_t number, float heading,
                         float length = 3000) {
    w::runway_spec r;
    r.lat = lat;
    r.lon = lon;
    r.number = number;
    r.heading = heading;
    r.length_m = length;
    return r;
}

std::string airport_file(const w::airport_spec& a, std::vector<std::string> navaids = {}) {
    return w::file({{w::AIRPORT_SECTION, {w::airport(a)}}, {w::VOR_ILS_SECTION, navaids}});
}

const airport* find(const scenery_world& world, const std::string& ident) {
    for (const airport& a : world.airports)
        if (a.ident == ident) return &a;
    return nullptr;
}

} // namespace

TEST(SceneryLayers, EachLayoutsRunwayEndGetsTheIlsItsIdentifierNamesWithTheStationsVariation) {
    for (bool fsx : {false, true}) {
        SCOPED_TRACE(fsx ? "FSX" : "FS2004");
        w::runway_spec r = runway_at(47, 8, 9, 92);
        r.ils[0] = "INON"; // no such station anywhere
        r.ils[1] = "IXYZ";
        w::airport_spec a;
        a.fsx = fsx;
        a.lat = 47;
        a.lon = 8;
        a.elevation_m = 304.8;
        a.magvar = 358; // 2 degrees east
        a.subrecords = {w::runway(r)};
        // The 27 end's localizer stands beyond the 09 end, west of the runway.
        const std::string stations =
            w::file({{w::VOR_ILS_SECTION,
                      {w::ils({"IXYZ", 47, 7.975, 110300000, 357, "KXYZ"}, 272),
                       w::ils({"IXYZ", 10, 10, 110300000, 0, "KXYZ"}, 272),
                       w::ils({"IXYZ", 47, 7.98, 110500000, 0, "KOTH"}, 272),
                       w::ils({"IABC", 47, 7.99, 109100000, 0}, 92, false)}}});
        scenery_report report;
        const scenery_world world =
            layered({w::file({{w::AIRPORT_SECTION, {w::airport(a)}}}), stations}, report);

        ASSERT_EQ(world.airports.size(), 1u);
        const airport& got = world.airports[0];
        EXPECT_EQ(got.ident, "KXYZ");
        EXPECT_NEAR(got.elevation_ft, 1000, 1e-6);
        ASSERT_EQ(got.runways.size(), 1u);
        const runway& rw = got.runways[0];
        EXPECT_EQ(rw.ends[0].designator, "09");
        EXPECT_EQ(rw.ends[1].designator, "27");
        EXPECT_NEAR(rw.ends[0].true_heading, 92, 1e-5);
        EXPECT_NEAR(rw.ends[1].true_heading, 272, 1e-5);
        EXPECT_NEAR(distance_metres(rw.ends[0].threshold, rw.ends[1].threshold), 3000, 0.01);
        EXPECT_LT(rw.ends[0].threshold.longitude,
                  rw.ends[1].threshold.longitude); // 09 lands eastwards
        EXPECT_NEAR(find(world, "KXYZ")->declination, 2, 1e-5);

        ASSERT_EQ(world.localizers.size(), 1u);
        const localizer& l = world.localizers[0];
        EXPECT_EQ(l.ident, "IXYZ");
        EXPECT_EQ(l.airport, "KXYZ");
        EXPECT_EQ(l.runway, "27");
        EXPECT_EQ(l.kind, localizer_kind::ils);
        EXPECT_EQ(l.frequency, 11030);
        EXPECT_NEAR(l.true_bearing, 272, 1e-5);
        ASSERT_TRUE(l.magnetic_course.has_value());
        EXPECT_NEAR(*l.magnetic_course, 269, 1e-5); // its own 3 degrees east, not the airport's 2

        EXPECT_EQ(report.ends_without_ils.count, 1);
        EXPECT_EQ(report.ends_without_ils.first[0], "KXYZ 09: INON");
        EXPECT_EQ(report.ils_without_end.count, 3); // too far, another airport's, named by no end
    }
}

TEST(SceneryLayers, AHigherLayerAmendsAndDeletesWhatItsRecordsSay) {
    // The stock airport: 08/26 with an ILS, 14/32, 18/36.
    w::runway_spec old_08 = runway_at(28.04, -16.57, 8, 77);
    old_08.ils[0] = "ITFS";
    w::airport_spec stock;
    stock.ident = "GCTS";
    stock.lat = 28.04;
    stock.lon = -16.57;
    stock.magvar = 5;
    stock.subrecords = {w::runway(old_08), w::runway(runway_at(28.04, -16.57, 14, 140)),
                        w::runway(runway_at(28.04, -16.57, 18, 180))};
    w::airport_spec gone = stock;
    gone.ident = "GCXO";
    gone.subrecords = {w::runway(runway_at(28.04, -16.57, 12, 120))};

    // The add-on: 08/26 renumbered 07/25 (its ILS moved to the new end), 14/32 longer.
    w::runway_spec new_07 = runway_at(28.04, -16.57, 7, 77);
    new_07.ils[0] = "ITFS";
    w::airport_spec addon = stock;
    addon.elevation_m = 64;
    addon.magvar = 354; // the add-on's newer variation: 6 degrees east
    addon.subrecords = {w::delete_airport(0, {{8, 26, 0, 0}}), w::runway(new_07),
                        w::runway(runway_at(28.04, -16.57, 14, 140, 3500))};
    // A later add-on removes GCXO: every runway deleted, none of its own.
    w::airport_spec remover = gone;
    remover.subrecords = {w::delete_airport(1 << 5 | 1 << 3)};

    scenery_report report;
    const std::string ils =
        w::file({{w::VOR_ILS_SECTION, {w::ils({"ITFS", 28.03, -16.54, 109500000, 5}, 77)}}});
    const scenery_world world =
        layered({w::file({{w::AIRPORT_SECTION, {w::airport(stock), w::airport(gone)}}}), ils,
                 airport_file(addon), airport_file(remover)},
                report);

    ASSERT_EQ(world.airports.size(), 1u);
    const airport* a = find(world, "GCTS");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->runways.size(), 3u);
    EXPECT_EQ(a->runways[0].ends[0].designator, "14"); // replaced where it stood
    EXPECT_NEAR(a->runways[0].length_m, 3500, 1e-3);
    EXPECT_EQ(a->runways[1].ends[0].designator, "18");
    EXPECT_EQ(a->runways[2].ends[0].designator, "07"); // added
    EXPECT_EQ(a->runways[2].ends[1].designator, "25");
    EXPECT_NEAR(a->elevation_ft, 64 / METRES_PER_FOOT, 1e-6);
    EXPECT_NEAR(find(world, "GCTS")->declination, 6, 1e-5);
    ASSERT_EQ(world.localizers.size(), 1u);
    EXPECT_EQ(world.localizers[0].runway, "07");

    EXPECT_EQ(report.airports_read, 4);
    EXPECT_EQ(report.airports_amended, 2);
    EXPECT_EQ(report.runways_deleted, 2); // 08/26 by name, GCXO's 12/30 by "every runway"
    EXPECT_EQ(report.runways_replaced, 1);
    EXPECT_EQ(report.airports_dummy, 1);
    EXPECT_EQ(report.areas[0].airports, 2);
    EXPECT_EQ(report.areas[2].airports, 1);
}

TEST(SceneryLayers, ClosedAndWaterRunwaysAndAirportsWithoutRunwaysAreLeftOutAndCounted) {
    w::runway_spec both_closed = runway_at(50, 10, 9, 90);
    both_closed.markings = 1 << 9 | 1 << 10;
    w::runway_spec one_closed = runway_at(50, 10, 18, 180);
    one_closed.markings = 1 << 10;
    w::runway_spec water = runway_at(50, 10, 4, 40);
    water.surface = 2;
    w::airport_spec open;
    open.ident = "EOPN";
    open.subrecords = {w::runway(both_closed), w::runway(one_closed), w::runway(water)};
    w::airport_spec closed = open;
    closed.ident = "ECLS";
    closed.subrecords = {w::runway(both_closed)};
    w::airport_spec placeholder = open;
    placeholder.ident = "EDUM";
    placeholder.subrecords = {};

    scenery_report report;
    const scenery_world world =
        layered({w::file({{w::AIRPORT_SECTION,
                           {w::airport(open), w::airport(closed), w::airport(placeholder)}}})},
                report);
    ASSERT_EQ(world.airports.size(), 1u);
    ASSERT_EQ(world.airports[0].runways.size(), 1u);
    EXPECT_EQ(world.airports[0].runways[0].ends[0].designator, "18"); // one end closed: kept
    EXPECT_EQ(report.runways_closed, 2);
    EXPECT_EQ(report.runways_water, 1);
    EXPECT_EQ(report.airports_all_closed, 1);
    EXPECT_EQ(report.airports_dummy, 1);
    EXPECT_EQ(find(world, "ECLS"), nullptr);
}

TEST(SceneryLayers, AStationRepeatedByAHigherLayerIsListedOnceWhereTheHigherPutsIt) {
    w::airport_spec west;
    west.ident = "KWST";
    west.magvar = 10; // 10 degrees west
    west.subrecords = {w::runway(runway_at(0, 0, 9, 90))};
    const std::string low =
        w::file({{w::AIRPORT_SECTION, {w::airport(west)}},
                 {w::VOR_ILS_SECTION,
                  {w::vor({"ABC", 40, 5, 113000000}), w::vor({"ABC", 45, 5, 113000000}),
                   w::vor({"ABC", 40, 5, 113500000})}},
                 {w::NDB_SECTION, {w::ndb({"AB", 40, 5, 350000})}}});
    const std::string high = w::file({{w::VOR_ILS_SECTION, {w::vor({"ABC", 40.01, 5, 113000000})}},
                                      {w::NDB_SECTION, {w::ndb({"AB", 40, 5.01, 350000})}}});
    scenery_report report;
    const scenery_world world = layered({low, high}, report);
    EXPECT_NEAR(find(world, "KWST")->declination, -10, 1e-5);
    ASSERT_EQ(world.navaids.size(), 4u);
    EXPECT_EQ(report.stations_repeated, 2);
    EXPECT_NEAR(world.navaids[0].position.latitude, 40.01, 1e-6); // the higher layer's place
    EXPECT_NEAR(world.navaids[1].position.latitude, 45, 1e-6);    // far off: another station
    EXPECT_EQ(world.navaids[2].frequency, 11350);                 // another frequency
    EXPECT_EQ(world.navaids[3].kind, navaid_kind::ndb);
    EXPECT_NEAR(world.navaids[3].position.longitude, 5.01, 1e-6);
}

TEST(SceneryLayers, TiedLocalizersKeepTheirEndsWhereverTheirAntennaStands) {
    w::runway_spec r = runway_at(47, 8, 9, 92);
    r.ils[1] = "IXYZ";
    w::airport_spec a;
    a.subrecords = {w::runway(r)};
    // Two kilometres beside the 27 end's centre line: no siting would take it.
    const std::string stations =
        w::file({{w::VOR_ILS_SECTION, {w::ils({"IXYZ", 47.02, 7.98, 110300000, 0, "KXYZ"}, 272)}}});
    scenery_report report;
    scenery_world world = layered({airport_file(a), stations}, report);
    ASSERT_EQ(world.localizers.size(), 1u);
    localizer lost = world.localizers[0];
    lost.runway = "36"; // an end the builder's checks left out
    world.localizers.push_back(lost);

    match_counts counts;
    const localizer_index index = tied_localizers(world.airports, world.localizers, counts);
    ASSERT_EQ(index.size(), 1u);
    const end_match& m = index.begin()->second;
    EXPECT_EQ(m.end, &world.airports[0].runways[0].ends[1]);
    EXPECT_EQ(m.loc, &world.localizers[0]);
    EXPECT_EQ(counts.localizers_without_runway.count, 1);
}
