// Bad input through the program: a line is skipped and counted, or the run
// stops with status 1 and a message, and the data files of an earlier run
// stay as they were.
#include "fixtures.h"
#include "run_program.h"

#include <gtest/gtest.h>

using namespace data_builder;

TEST(BadInput, StopsTheRunAndKeepsTheOldFiles) {
    const std::string long_apt = GOOD_APT + std::string(200000, '\n');
    const std::string truncated = gzip(long_apt).substr(0, gzip(long_apt).size() / 2);
    struct {
        const char* name;
        std::string apt, nav;
        bool apt_missing;
        const char* message;
    } cases[] = {
        {"truncated gzip stream", truncated, GOOD_NAV, false, "the gzip stream is truncated"},
        {"unknown apt.dat version", apt_header(715) + QTST_AIRPORT, GOOD_NAV, false,
         "apt.dat version 715 is not one this program reads"},
        {"unknown nav.dat version", GOOD_APT, nav_header(1300) + QTST_NAV_810, false,
         "nav.dat version 1300 is not one this program reads"},
        {"nav.dat as apt.dat", "I\r\n810 Version - metadata NavXP810.\r\n" + QTST_NAV_810, GOOD_NAV,
         false, "a nav.dat file where the apt.dat belongs"},
        {"nav.dat without its mark as apt.dat", nav_header(1100) + QTST_NAV_810 + "99\r\n",
         GOOD_NAV, false, "no land airport with a runway in it; is it an apt.dat?"},
        {"apt.dat as nav.dat", GOOD_APT, GOOD_APT, false, "nav.dat version 1000 is not one"},
        {"apt.dat with its mark as nav.dat", GOOD_APT,
         "I\r\n1100 Version - metadata AptXP1100.\r\n" + QTST_AIRPORT, false,
         "an apt.dat file where the nav.dat belongs"},
        {"no header", QTST_AIRPORT, GOOD_NAV, false, "no apt.dat file"},
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBF" + GOOD_APT, GOOD_NAV, false,
         "no apt.dat file as it is: it begins with a UTF-8 byte-order mark (an editor's \"UTF-8 "
         "with BOM\"); save it without one"},
        {"UTF-16", "\xFF\xFEI\0\r\0\n\0", GOOD_NAV, false, "it is UTF-16 text"},
        {"bzip2", "BZh91AY&SY\x01\x02", GOOD_NAV, false,
         "no apt.dat file as it is: it is compressed with bzip2, which vostrel-data does not read"},
        {"missing file", "", GOOD_NAV, true, "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scratch_folder folder;
        std::filesystem::create_directory(folder.path / "vostrel");
        folder.write("vostrel/prwydata.txt", "OLD runways\r\n");
        folder.write("vostrel/pnavdata.txt", "OLD navaids\r\n");
        std::string apt = c.apt_missing ? (folder.path / "none.dat.gz").string()
                                        : folder.write("apt.dat.gz", c.apt);
        std::string nav = folder.write("nav.dat", c.nav);
        run_result r = run_program("--apt " + apt + " --nav " + nav + " --new-root " +
                                   folder.path.string() + " --date 2026-06-01");
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_EQ(folder.read("vostrel/prwydata.txt"), "OLD runways\r\n");
        EXPECT_EQ(folder.read("vostrel/pnavdata.txt"), "OLD navaids\r\n");
        // Nothing of the run is left beside them (temporary files, a journal).
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path / "vostrel"),
                                std::filesystem::directory_iterator()),
                  2);
    }
}

TEST(BadInput, CommandLineMistakesAreUsageErrors) {
    for (const char* args : {"", "--apt a --nav b", "--apt a --nav b --new-root c --radius -1",
                             "--apt a --nav b --new-root c --date 2030-01-01",
                             "--apt a --nav b --new-root c --date 2025-+1-01",
                             "--apt a --nav b --new-root c --date '2025- 1-01'",
                             "--apt a --nav b --new-root c --date 2025-02-29",
                             "--apt a --nav b --new-root c --date +2025-01-1",
                             "--apt a --nav b --new-root c --only K-1",
                             "--apt a --nav b --new-root c --frobnicate 1"}) {
        run_result r = run_program(args);
        EXPECT_EQ(r.status, 2) << args << ": " << r.output;
        EXPECT_NE(r.output.find("usage: vostrel-data"), std::string::npos) << args;
    }
}

// A gzip file reads as its plain twin does, and the run replaces old files.
TEST(BadInput, GzipInputWritesBothFiles) {
    scratch_folder folder;
    std::string apt = folder.write("apt.dat.gz", gzip(GOOD_APT));
    std::string nav = folder.write("nav.dat.gz", gzip(GOOD_NAV));
    std::filesystem::create_directory(folder.path / "vostrel");
    folder.write("vostrel/prwydata.txt", "OLD\r\n");
    run_result r = run_program("--apt " + apt + " --nav " + nav + " --new-root " +
                               folder.path.string() + " --date 2025-01-01");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(folder.read("vostrel/prwydata.txt"), QTST_RUNWAY_LINE);
    EXPECT_EQ(folder.read("vostrel/pnavdata.txt"), "QTST QN NDB 415\r\nQTST QTV VOR 115.80\r\n");
    EXPECT_NE(r.output.find("airports written: 1\n"), std::string::npos) << r.output;
}

// Broken lines are skipped and counted by reason, the first with their numbers.
TEST(BadInput, SkipsAndCountsBrokenLines) {
    std::string apt =
        apt_header(1000) + QTST_AIRPORT + "100 45.00 1 0 0.25 0 0 0 05 0.0 120.0\r\n" + // line 7
        "100 45.00 1 0 0.25 0 0 0 05 0.0 12O.0 0 0 0 0 0 0 23 0.0 120.01 0 0 0 0 0 0\r\n" +
        "100 45.00 1 0 0.25 0 0 0 05 91.0 120.0 0 0 0 0 0 0 23 0.0 120.01 0 0 0 0 0 0\r\n" +
        "100 45.00 1 0 0.25 0 0 0 05 0.0 120.0 0 0 0 0 0 0 23 0.0 120.0 0 0 0 0 0 0\r\n" +
        "100 45.00 1 0 0.25 0 0 0 0_5 0.0 120.0 0 0 0 0 0 0 23 0.0 120.01 0 0 0 0 0 0\r\n" +
        "1 high 0 0 QBAD Bad Elevation\r\n";
    std::string nav = nav_header(810) + QTST_NAV_810 +
                      "3 0.0 120.1 0 12000 130 0.0 QHI HIGH VOR\r\n" +
                      "2 0.0 181.0 0 300 25 0.0 QW WEST NDB\r\n" + "3 0.0 120.1 0 11000\r\n" +
                      "2 0.0 120.1 0 300 25 0.0 Q/N SLASH NDB\r\n";
    built b = build(apt, nav);
    EXPECT_EQ(b.files.runways, QTST_RUNWAY_LINE);
    const std::map<std::string, long> rejected = {
        {"column that is no number", 2},
        {"coordinates out of range", 2},
        {"frequency out of range", 1},
        {"missing columns", 2},
        {"navaid identifier not letters and digits", 1},
        {"runway designator not 1 to 3 letters and digits", 1},
        {"runway ends less than 1 m or more than 30 km apart", 1},
    };
    EXPECT_EQ(b.summary.lines_rejected, rejected);
    ASSERT_EQ(b.summary.first_rejected.size(),
              9u); // the first five of apt.dat, all four of nav.dat
    EXPECT_EQ(b.summary.first_rejected[0].number, 7);
    EXPECT_EQ(b.summary.first_rejected[0].reason, "missing columns");
    EXPECT_EQ(b.summary.first_rejected[5].number, 8);
    EXPECT_EQ(b.summary.first_rejected[5].reason, "frequency out of range");
}
