// --only updates the existing files for just the airports it lists: every
// other line stays byte for byte, the listed airports' lines are replaced,
// added in identifier order or removed, DATA.txt keeps the earlier runs'.
#include "fixtures.h"
#include "previous_output.h"
#include "run_program.h"

#include <gtest/gtest.h>

namespace {

// An earlier run's files: airports on both sides of QTST, QTST's old line,
// QOLD that the inputs no longer have, a line without identifier, LF ends.
const std::string EARLIER_RUNWAYS = "AAAA - 10 09_VIS_090_5000_\r\n"
                                    "QOLD - 20 18_VIS_180_4000_\r\n"
                                    "QTST - 0 OLD_LINE\r\n"
                                    " stray line\n"
                                    "ZZZZ - 30 27_VIS_270_3000_";
const std::string EARLIER_NAVAIDS = "AAAA AA NDB 300\r\n"
                                    "QOLD QO NDB 310\r\n"
                                    "QTST XX VOR 110.00\r\n"
                                    "ZZZZ ZZ VOR 112.00\r\n";
const std::string EARLIER_DESCRIPTION = "the earlier run's DATA.txt\r\n";

run_result run_only(const scratch_folder& root, const std::string& only) {
    return run_program("--apt " + root.write("apt.dat", GOOD_APT) + " --nav " +
                       root.write("nav.dat", GOOD_NAV) + " --new-root " + root.path.string() +
                       " --date 2025-01-01 --only " + only);
}

} // namespace

TEST(OnlyUpdate, ListedAirportsAreReplacedAddedOrRemovedAndEveryOtherLineKept) {
    previous_output root;
    root.write("vostrel/prwydata.txt", EARLIER_RUNWAYS);
    root.write("vostrel/pnavdata.txt", EARLIER_NAVAIDS);
    root.write("vostrel/DATA.txt", EARLIER_DESCRIPTION);
    run_result r = run_only(root, "qtst,QOLD");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(root.read("vostrel/prwydata.txt"), "AAAA - 10 09_VIS_090_5000_\r\n" +
                                                     QTST_RUNWAY_LINE +
                                                     " stray line\n"
                                                     "ZZZZ - 30 27_VIS_270_3000_");
    // (QTST's new line in the place of its old one, before the stray line.)
    EXPECT_EQ(root.read("vostrel/pnavdata.txt"),
              "AAAA AA NDB 300\r\n" + QTST_NAVAID_LINES + "ZZZZ ZZ VOR 112.00\r\n");
    for (const char* said : {"airports replaced: 1 (QTST)", "airports added: 0",
                             "airports removed (no longer in the input files): 1 (QOLD)",
                             "runway lines kept: 3", "navaid lines kept: 2"})
        EXPECT_NE(r.output.find(said), std::string::npos) << said << "\n" << r.output;
    const std::string description = root.read("vostrel/DATA.txt");
    EXPECT_NE(description.find("airports replaced: 1 (QTST)"), std::string::npos) << description;
    EXPECT_NE(description.find("which DATA.txt described so:\r\n\r\n" + EARLIER_DESCRIPTION),
              std::string::npos)
        << description;
}

TEST(OnlyUpdate, AnAirportNewToTheFilesGoesInIdentifierOrder) {
    previous_output root;
    root.write("vostrel/prwydata.txt", "AAAA - 10 X\r\nZZZZ - 30 Y\r\n");
    root.write("vostrel/pnavdata.txt", "");
    ASSERT_EQ(run_only(root, "QTST").status, 0);
    EXPECT_EQ(root.read("vostrel/prwydata.txt"),
              "AAAA - 10 X\r\n" + QTST_RUNWAY_LINE + "ZZZZ - 30 Y\r\n");
    EXPECT_EQ(root.read("vostrel/pnavdata.txt"), QTST_NAVAID_LINES);
}

TEST(OnlyUpdate, IntoAnEmptyRootItWritesJustTheListedAirports) {
    scratch_folder root;
    run_result r = run_only(root, "QTST");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(root.read("vostrel/prwydata.txt"), QTST_RUNWAY_LINE);
    EXPECT_EQ(root.read("vostrel/pnavdata.txt"), QTST_NAVAID_LINES);
    EXPECT_EQ(root.read("vostrel/DATA.txt").find("earlier runs"), std::string::npos);
}

TEST(OnlyUpdate, AirportsInNeitherTheInputsNorTheFilesChangeNothing) {
    previous_output root;
    run_result r = run_only(root, "QNONE");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("none of the airports --only names is in"), std::string::npos)
        << r.output;
    EXPECT_EQ(root.files(), OLD_FILES);
}
