// A scenery tree as the simulator installs it: SCENERY.CFG, the areas'
// folders, their BGL files of every kind, read into the world model.
#include "bgl_writer.h"
#include "scenery/scenery_reader.h"
#include "scratch_folder.h"
#include "system/build_error.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace data_builder;
using namespace data_builder::scenery;
namespace w = bgl_writer;
namespace fs = std::filesystem;

namespace {

void put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string cfg_area(int number, const std::string& title, const std::string& local, int layer,
                     bool active = true) {
    return "[Area." + std::to_string(number) + "]\r\nTitle=" + title + "\r\nLocal=" + local +
           "\r\nLayer=" + std::to_string(layer) + "\r\nActive=" + (active ? "TRUE" : "FALSE") +
           "\r\n";
}

} // namespace

TEST(SceneryReader, EveryBglOfEveryActiveAreaIsReadInLayerOrder) {
    scratch_folder root;
    w::runway_spec r;
    r.lat = 47;
    r.lon = 8;
    r.ils[0] = "IXYZ";
    w::airport_spec stock;
    stock.lat = 47;
    stock.lon = 8;
    stock.subrecords = {w::runway(r)};
    w::airport_spec addon = stock;
    addon.elevation_m = 100;
    put(root.path / "Scenery/World/scenery/APX00001.BGL",
        w::file({{w::AIRPORT_SECTION, {w::airport(stock)}}}));
    // The navaids in a file of their own, as the stock scenery keeps them.
    put(root.path / "Scenery/World/scenery/NVX00001.bgl",
        w::file({{w::VOR_ILS_SECTION,
                  {w::ils({"IXYZ", 47, 8.03, 110300000, 0}, 270),
                   w::vor({"XYZ", 47.1, 8, 113000000})}}}));
    // Terrain: a section the builder does not read; an older format; garbage cut short.
    put(root.path / "Scenery/World/scenery/terrain.bgl", w::file({{0x65, {w::record(1, "x")}}}));
    put(root.path / "Scenery/World/scenery/old.bgl",
        std::string("\x01\x00", 2) + std::string(128, '\0'));
    std::string broken = w::file({{w::AIRPORT_SECTION, {w::airport(stock)}}});
    put(root.path / "Scenery/World/scenery/zcut.bgl", broken.substr(0, broken.size() - 3));
    put(root.path / "addon scenery/xyz/SCENERY/xyz.bgl",
        w::file({{w::AIRPORT_SECTION, {w::airport(addon)}}}));
    put(root.path / "scenery.cfg", "[General]\r\nTitle=FS9 World Scenery\r\n" +
                                       cfg_area(2, "XYZ Add-on", "Addon Scenery\\XYZ", 5) +
                                       cfg_area(1, "Default Scenery", "Scenery\\World", 1) +
                                       cfg_area(3, "Gone", "Addon Scenery\\Gone", 6) +
                                       cfg_area(4, "Off", "Addon Scenery\\XYZ", 7, false));

    scenery_report report;
    const scenery_world world = read_scenery(root.path.string(), report);

    ASSERT_EQ(report.areas.size(), 3u);
    EXPECT_EQ(report.areas[0].title, "Default Scenery");
    EXPECT_EQ(report.areas[0].files, 2);
    EXPECT_EQ(report.areas[0].airports, 1);
    EXPECT_EQ(report.areas[1].title, "XYZ Add-on");
    EXPECT_EQ(report.areas[1].folder, "Addon Scenery\\XYZ");
    EXPECT_EQ(report.areas[1].layer, 5);
    EXPECT_EQ(report.areas[1].airports, 1);
    EXPECT_FALSE(report.areas[2].found);
    EXPECT_EQ(report.files_read, 3);
    EXPECT_EQ(report.files_without_facilities, 1);
    EXPECT_EQ(report.files_not_read.count, 1);
    EXPECT_NE(report.files_not_read.first[0].find("old.bgl: not of FS2004's or FSX's layout"),
              std::string::npos);
    ASSERT_EQ(report.problems.count, 1);
    EXPECT_NE(report.problems.first[0].find("zcut.bgl at 0x"), std::string::npos);
    bool noted_gone = false;
    for (const std::string& n : report.notes)
        noted_gone |= n.find("Area.3 \"Gone\": its folder Addon Scenery\\Gone does not exist") !=
                      std::string::npos;
    EXPECT_TRUE(noted_gone);

    ASSERT_EQ(world.airports.size(), 1u);
    EXPECT_NEAR(world.airports[0].elevation_ft, 100 / 0.3048, 1e-6); // the add-on's
    ASSERT_EQ(world.localizers.size(), 1u);
    EXPECT_EQ(world.localizers[0].runway, "09");
    EXPECT_EQ(world.navaids.size(), 1u);
}

TEST(SceneryReader, AFolderWithoutSceneryCfgOrActiveAreasIsAnError) {
    scratch_folder root;
    scenery_report report;
    EXPECT_THROW(read_scenery((root.path / "missing").string(), report), build_error);
    try {
        read_scenery(root.path.string(), report);
        ADD_FAILURE() << "no error";
    } catch (const build_error& e) {
        EXPECT_NE(std::string(e.what()).find("no SCENERY.CFG"), std::string::npos);
    }
    put(root.path / "SCENERY.CFG", cfg_area(1, "Off", "Scenery", 1, false));
    EXPECT_THROW(read_scenery(root.path.string(), report), build_error);
}
