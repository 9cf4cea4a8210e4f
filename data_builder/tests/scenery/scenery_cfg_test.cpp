// SCENERY.CFG as the simulator and add-on installers write it, and the
// areas' folders as Windows finds them.
#include "scenery/scenery_cfg.h"
#include "scenery/scenery_folders.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace data_builder::scenery;

namespace {
bool noted(const scenery_list& list, const std::string& part) {
    for (const std::string& n : list.notes)
        if (n.find(part) != std::string::npos) return true;
    return false;
}
} // namespace

TEST(SceneryCfg, ActiveAreasComeInLayerOrderWithTheQuirksOfRealFiles) {
    const std::string text = "[General]\r\n"
                             "Title=FS9 World Scenery\r\n"
                             "\r\n"
                             "; add-on installed by hand\r\n"
                             "[Area.003]\r\n"
                             "Title = Caf\xE9 Field \x80\r\n"
                             "Local = Addon Scenery\\Cafe\r\n"
                             "Layer = 3\r\n"
                             "Active = TRUE\r\n"
                             "[area.001]\n"
                             "title=Default Terrain\n"
                             "local=Scenery\\World\n"
                             "layer=1\n"
                             "active=true\n"
                             "[AREA.002]\n"
                             "TITLE=Switched off\n"
                             "LOCAL=Scenery\\Off\n"
                             "LAYER=2\n"
                             "ACTIVE=FALSE\n"
                             "[Area.010]\n"
                             "Title=Network share\n"
                             "Local=\n"
                             "Remote=\\\\server\\scenery\n"
                             "Layer=3\n"
                             "Active=TRUE\n"
                             "[Area.011]\n"
                             "Title=No layer\n"
                             "Local=Scenery\\NoLayer\n"
                             "Active=TRUE\n"
                             "[Area.012]\n"
                             "Title=No folder\n"
                             "Layer=12\n"
                             "Active=TRUE\n"
                             "[Area.X]\n"
                             "Title=Bad number\n";
    const scenery_list list = read_scenery_cfg(text);
    ASSERT_EQ(list.areas.size(), 4u);
    EXPECT_EQ(list.areas[0].number, 1);
    EXPECT_EQ(list.areas[0].folder, "Scenery\\World");
    EXPECT_EQ(list.areas[1].number, 3);
    EXPECT_EQ(list.areas[1].title, "Caf\xC3\xA9 Field \xE2\x82\xAC"); // Windows-1252 as UTF-8
    EXPECT_EQ(list.areas[1].folder, "Addon Scenery\\Cafe");
    EXPECT_EQ(list.areas[2].number, 10);
    EXPECT_EQ(list.areas[2].folder, "\\\\server\\scenery"); // Remote where Local is empty
    EXPECT_EQ(list.areas[3].number, 11);
    EXPECT_EQ(list.areas[3].layer, 11); // its number for its missing layer
    EXPECT_TRUE(noted(list, "Area.3 and Area.10 share layer 3"));
    EXPECT_TRUE(noted(list, "Area.11 \"No layer\": no Layer"));
    EXPECT_TRUE(noted(list, "Area.12 \"No folder\": no folder"));
    EXPECT_TRUE(noted(list, "1 area not active"));
    EXPECT_TRUE(noted(list, "[Area.X] has no area number"));
    EXPECT_TRUE(read_scenery_cfg("").areas.empty());
}

TEST(SceneryFolders, FoldersAndFilesAreFoundWithoutRegardToCase) {
    scratch_folder root;
    namespace fs = std::filesystem;
    fs::create_directories(root.path / "Scenery" / "World" / "SCENERY");
    fs::create_directories(root.path / "Addon Scenery" / "scenery");
    fs::create_directories(root.path / "Addon Scenery" / "scenery" / "sub.bgl");
    for (const char* name : {"b.BGL", "A.bgl", "c.bgx", "a2.Bgl"})
        std::ofstream(root.path / "Scenery" / "World" / "SCENERY" / name) << "x";
    const std::string base = root.path.string();

    auto world = find_area_folder(base, "scenery\\world");
    ASSERT_TRUE(world.has_value());
    const std::vector<std::string> files = bgl_files_of(*world);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(fs::path(files[0]).filename(), "A.bgl");
    EXPECT_EQ(fs::path(files[1]).filename(), "a2.Bgl");
    EXPECT_EQ(fs::path(files[2]).filename(), "b.BGL");
    EXPECT_TRUE(
        bgl_files_of(*find_area_folder(base, "Addon Scenery")).empty());      // a folder named .bgl
    EXPECT_TRUE(find_area_folder(base, base + "/Scenery/World").has_value()); // absolute
    EXPECT_FALSE(find_area_folder(base, "Scenery\\Missing").has_value());
    EXPECT_FALSE(
        find_area_folder(base, "\\\\nohost\\share\\Scenery").has_value()); // a network path
    EXPECT_FALSE(find_area_folder(base, "Scenery\\World\\SCENERY\\A.bgl").has_value()); // a file
}
