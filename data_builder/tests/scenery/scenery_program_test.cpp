// vostrel-data --scenery on the tests' installed scenery: the three files,
// the summary naming the areas and what was left out, the usage rules.
#include "run_program.h"
#include "scratch_folder.h"
#include "test_scenery.h"

#include <gtest/gtest.h>

namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

} // namespace

TEST(SceneryProgram, BuildsTheThreeFilesFromTheInstalledScenery) {
    scratch_folder folder;
    const std::filesystem::path root = folder.path / "Flight Simulator 9";
    ASSERT_TRUE(test_scenery::write(root.string()));
    // As README.txt gives it: the files go into the simulator's own folder.
    const run_result run = run_program("--scenery " + quoted(root));
    ASSERT_EQ(run.status, 0) << run.output;

    // 14/32 renumbered 13/31 by the add-on; headings and the course less the
    // scenery's 3 degrees east; QOLD's closed runway left out, QDUM too.
    EXPECT_EQ(folder.read("Flight Simulator 9/vostrel/prwydata.txt"),
              "QOLD - 20 09_VIS_079_6562_ 27_VIS_259_6562_\r\n"
              "QTST - 1906 08_ILS_077_6562_110.30_077 26_VIS_257_6562_ 13_VIS_127_4921_ "
              "31_VIS_307_4921_\r\n");
    EXPECT_EQ(folder.read("Flight Simulator 9/vostrel/pnavdata.txt"),
              "QTST QTV VOR 115.80\r\nQTST QN NDB 352\r\n");

    for (const char* line :
         {"    layer 1, Area.1 \"Default Scenery\" (Scenery\\World): 2 files, 3 airports",
          "    layer 2, Area.2 \"QTST Add-on\" (Addon Scenery\\QTST): 1 file, 1 airport",
          "    layer 4, Area.4 \"Uninstalled\" (Addon Scenery\\Gone): folder not found",
          "SCENERY.CFG: 1 area not active: passed over", "BGL files without airports or navaids: 1",
          "BGL files not read (an older format or a later layout): 1",
          "BGL files, subsections and records left out (failed their checks): 1", "cut.bgl at 0x",
          "airports amended by a higher layer: 1", "runways deleted by a higher layer: 1",
          "runways left out (closed at both ends): 1",
          "airports left out (no runway: a placeholder): 1",
          "stations repeated by another layer (listed once): 1", "ILS matched to runway ends: 1",
          "airports written: 2"})
        EXPECT_TRUE(contains(run.output, line)) << line << "\n" << run.output;
    const std::string data = folder.read("Flight Simulator 9/vostrel/DATA.txt");
    EXPECT_TRUE(contains(data, "from the simulator's own scenery")) << data;
    EXPECT_TRUE(contains(data, "The options that shaped them:\r\n    --scenery /")) << data;
    EXPECT_TRUE(
        contains(data, "Area.2 \"QTST Add-on\" (Addon Scenery\\QTST): 1 file, 1 airport\r\n"));
    EXPECT_FALSE(contains(data, "World Magnetic Model"));
}

TEST(SceneryProgram, WithoutSceneryCfgOrWithOtherInputsNothingIsWritten) {
    scratch_folder folder;
    const run_result missing =
        run_program("--scenery " + quoted(folder.path) + " --new-root " + quoted(folder.path));
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(contains(missing.output, "no SCENERY.CFG in it")) << missing.output;
    EXPECT_TRUE(contains(missing.output, "no data files were written into")) << missing.output;
    EXPECT_FALSE(std::filesystem::exists(folder.path / "vostrel/prwydata.txt"));

    const run_result both = run_program("--scenery x --apt a --nav n --out o");
    EXPECT_EQ(both.status, 2);
    EXPECT_TRUE(contains(both.output, "--scenery builds from the simulator's scenery alone"));
}
