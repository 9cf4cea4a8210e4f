// The program on an X-Plane folder, with correction files, and its DATA.txt.
#include "fixtures.h"
#include "system/input_file.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// An output folder with the files of an earlier run.
void write_old_files(const scratch_folder& folder) {
    std::filesystem::create_directories(folder.path / "out root/vostrel");
    for (const char* name : {"prwydata.txt", "pnavdata.txt", "DATA.txt"})
        folder.write(std::string("out root/vostrel/") + name, "OLD\r\n");
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

// Paths with blanks; a subscription's Custom Data/earth_nav.dat is taken over
// the default one, and DATA.txt, replacing the old one, names both cycles.
TEST(Program, TakesTheFilesOfAnXPlaneFolder) {
    scratch_folder folder;
    const std::filesystem::path xp = folder.path / "X-Plane 12";
    std::filesystem::create_directories(xp / "Global Scenery/Global Airports/Earth nav data");
    std::filesystem::create_directories(xp / "Resources/default data");
    std::filesystem::create_directories(xp / "Custom Data");
    folder.write("X-Plane 12/Global Scenery/Global Airports/Earth nav data/apt.dat",
                 xplane_apt(1200));
    folder.write("X-Plane 12/Resources/default data/earth_nav.dat", xplane_nav(1100));
    folder.write("X-Plane 12/Custom Data/earth_nav.dat", xplane_nav(1200));
    write_old_files(folder);
    const std::string args = "--xplane " + quoted(xp) + " --out " +
                             quoted(folder.path / "out root") + " --date 2026-06-01";

    run_result r = run_program(args);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(contains(r.output, "navaids: Custom Data/earth_nav.dat")) << r.output;
    EXPECT_TRUE(contains(r.output, "Custom Data/earth_nav.dat\n    version 1200, data cycle "
                                   "2304, build 20230320\n"))
        << r.output;
    EXPECT_EQ(folder.read("out root/vostrel/prwydata.txt"), xplane_runway_line(1200));
    const std::string data = folder.read("out root/vostrel/DATA.txt");
    for (const char* part :
         {"World Magnetic Model 2025 on 2026-06-01.\r\n",
          "    version 1200, data cycle 2303, build 20230222\r\n",
          "    version 1200, data cycle 2304, build 20230320\r\n", "airports written: 1\r\n",
          "Hand-written test data.\r\n", "derived from the input files and carry their terms"})
        EXPECT_TRUE(contains(data, part)) << part << " in:\n" << data;

    std::filesystem::remove_all(xp / "Custom Data");
    r = run_program(args);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(contains(r.output, "navaids: Resources/default data/earth_nav.dat")) << r.output;
    EXPECT_EQ(folder.read("out root/vostrel/prwydata.txt"), xplane_runway_line(1100));
}

TEST(Program, AFolderWithoutXPlanesFilesChangesNothing) {
    scratch_folder folder;
    std::filesystem::create_directories(folder.path / "Not X-Plane/Resources/default data");
    folder.write("Not X-Plane/Resources/default data/earth_nav.dat", xplane_nav(1200));
    write_old_files(folder);
    run_result r = run_program("--xplane " + quoted(folder.path / "Not X-Plane") + " --out " +
                               quoted(folder.path / "out root") + " --date 2026-06-01");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_TRUE(contains(r.output, "Global Scenery/Global Airports/Earth nav data/apt.dat is "
                                   "missing"))
        << r.output;
    for (const char* name : {"prwydata.txt", "pnavdata.txt", "DATA.txt"})
        EXPECT_EQ(folder.read(std::string("out root/vostrel/") + name), "OLD\r\n") << name;
}

// A corrected QTST (elevation 100, its ILS on 09 now on 110.30) replaces the
// airport and its localizers: the LOC of 27 goes with them.
TEST(Program, CorrectionFilesReplaceWholeAirports) {
    scratch_folder folder;
    std::filesystem::create_directories(folder.path / "fixes/apt");
    std::filesystem::create_directories(folder.path / "fixes/nav");
    std::string corrected = QTST_AIRPORT;
    corrected.replace(0, 8, "1    100");
    folder.write("fixes/apt/QTST.dat", "I\n1000 Version - data cycle 2013.10\n\n" + corrected);
    folder.write("fixes/nav/QTST.dat", "I\n1000 Version - data cycle 2013.10,\n\n"
                                       "4  0.0 120.035 30 11030 18 90.0 IQTC QTST 09 ILS\n");
    const std::string gpl = "I\r\n1000 Version - under the GNU General Public License.\r\n\r\n";
    const std::string apt = folder.write("apt.dat", gpl + QTST_AIRPORT + "99\r\n");
    const std::string nav =
        folder.write("nav.dat", "I\r\n810" + gpl.substr(7) + QTST_NAV_810 + "99\r\n");
    write_old_files(folder);
    run_result r = run_program("--apt " + apt + " --nav " + nav + " --corrections " +
                               quoted(folder.path / "fixes") + " --out " +
                               quoted(folder.path / "out root") + " --date 2026-06-01");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(contains(r.output, "airports replaced by a correction file: 1\n")) << r.output;
    EXPECT_EQ(folder.read("out root/vostrel/prwydata.txt"),
              "QTST - 100 09_ILS_090_10957_110.30_090 27_VIS_270_10957_ 18_VIS_180_7256_ "
              "36_VIS_360_7256_\r\n");
    const std::string data = folder.read("out root/vostrel/DATA.txt");
    EXPECT_TRUE(contains(data, "fixes/nav/QTST.dat:\r\n1000 Version")) << data;
    EXPECT_TRUE(contains(
        data, "The input files are under the GNU General Public License, version 2 or later"))
        << data;
}

// A correction file ends without a row 99 (FlightGear ships them so), yet is
// read as strictly as the world files otherwise: a fault in its gzip stream
// or a line beyond the limit stops the run, a number that is not finite or
// out of its range rejects the line, naming the file and line.
TEST(Program, CorrectionFilesAreCheckedLikeTheWorldFiles) {
    const std::string header = "I\n1000 Version - data cycle 2013.10\n\n";
    const std::string apt_fix = header + QTST_AIRPORT;
    std::string bad_crc = gzip(apt_fix);
    bad_crc[bad_crc.size() - 8] ^= 0x55; // the stream's CRC-32
    const std::string cut = gzip(apt_fix).substr(0, gzip(apt_fix).size() / 2);
    std::string nan_elevation = apt_fix;
    nan_elevation.replace(header.size(), 8, "1    nan");
    struct {
        const char* name;
        std::string apt_fix, nav_fix;
        int status;
        std::string message;
    } cases[] = {
        {"a gzip stream with a wrong CRC", bad_crc, "", 1,
         "fixes/apt/QTST.dat: the gzip stream is corrupt (incorrect data check)"},
        {"a gzip stream cut short", cut, "", 1, "fixes/apt/QTST.dat: the gzip stream is truncated"},
        {"a line beyond the limit", "",
         header + "4 0.0 120.035 30 11030 18 90.0 IQTC QTST 09 " +
             std::string(data_builder::MAX_LINE_BYTES, 'x') + "\n",
         1, "fixes/nav/QTST.dat:4: a line longer than 1048576 bytes"},
        {"an elevation that is no number", nan_elevation, "", 0,
         "fixes/apt/QTST.dat:4: column that is no number"},
        {"a localizer bearing below 0", "",
         header + "4 0.0 120.035 30 11030 18 -5 IQTC QTST 09 ILS\n", 0,
         "fixes/nav/QTST.dat:4: bearing out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scratch_folder folder;
        std::filesystem::create_directories(folder.path / "fixes/apt");
        std::filesystem::create_directories(folder.path / "fixes/nav");
        if (!c.apt_fix.empty()) folder.write("fixes/apt/QTST.dat", c.apt_fix);
        if (!c.nav_fix.empty()) folder.write("fixes/nav/QTST.dat", c.nav_fix);
        write_old_files(folder);
        run_result r = run_program("--apt " + folder.write("apt.dat", GOOD_APT) + " --nav " +
                                   folder.write("nav.dat", GOOD_NAV) + " --corrections " +
                                   quoted(folder.path / "fixes") + " --out " +
                                   quoted(folder.path / "out root") + " --date 2026-06-01");
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_TRUE(contains(r.output, c.message)) << r.output;
        // A faulty correction corrects nothing: QTST stays as the world files give it.
        EXPECT_EQ(folder.read("out root/vostrel/prwydata.txt"),
                  c.status == 0 ? QTST_RUNWAY_LINE : "OLD\r\n");
    }
}
