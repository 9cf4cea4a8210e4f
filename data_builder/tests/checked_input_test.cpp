// Faults anywhere in an input file, and values no field can have: a line is
// rejected with its file and number, or the run stops with status 1 and a
// message naming the file, and the files of an earlier run stay byte for byte.
#include "fixtures.h"
#include "xplane/row_values.h"
#include "system/input_file.h"
#include "previous_output.h"
#include "run_program.h"

#include <gtest/gtest.h>

using namespace data_builder;

namespace {

// QTST's apt.dat, its row 99 followed by many lines no reader looks at.
std::string padded_apt() {
    std::string text = GOOD_APT;
    for (int i = 0; i < 20000; ++i)
        text += "1000 " + std::to_string(i * 7919 % 10007) + " after the end\r\n";
    return text;
}

} // namespace

TEST(CheckedInput, AFaultAnywhereInAFileStopsTheRunAndKeepsTheOldFiles) {
    const std::string padded = gzip(padded_apt());
    std::string bad_crc = padded;
    bad_crc[bad_crc.size() - 8] ^= 0x55; // the stream's CRC-32
    std::string flipped = padded;
    for (std::size_t i = 0; i < 16; ++i)
        flipped[flipped.size() * 2 / 3 + i] ^= 0xff;
    const std::string runway = "100 45.00 1 0 0.25 0 0 0 09 0.0 120.0 0 0 0 0 0 0 27 0.0 "
                               "120.03 0 0 0 0 0 0\r\n";
    struct {
        const char* name;
        std::string apt, nav, options;
        std::vector<std::string> messages;
    } cases[] = {
        {"the CRC of a gzip stream whose row 99 comes early",
         bad_crc,
         GOOD_NAV,
         "",
         {"apt.dat.gz: the gzip stream is corrupt (incorrect data check)"}},
        {"sixteen flipped bytes after the row 99",
         flipped,
         GOOD_NAV,
         "",
         {"apt.dat.gz: the gzip stream is corrupt"}},
        {"bytes after the gzip stream",
         gzip(GOOD_APT) + "garbage",
         GOOD_NAV,
         "",
         {"apt.dat.gz: data after the end of the gzip stream"}},
        {"a plain apt.dat without its row 99",
         apt_header(1000) + QTST_AIRPORT,
         GOOD_NAV,
         "",
         {"apt.dat.gz: cut short: it ends at line 6 without the closing row 99"}},
        {"a gzip nav.dat without its row 99",
         GOOD_APT,
         gzip(nav_header(810) + QTST_NAV_810),
         "",
         {"nav.dat: cut short: it ends at line 7 without the closing row 99"}},
        {"a line beyond the limit",
         apt_header(1000) + QTST_AIRPORT + "1302 city " + std::string(MAX_LINE_BYTES, 'x') +
             "\r\n99\r\n",
         GOOD_NAV,
         "",
         {"apt.dat.gz:7: a line longer than 1048576 bytes; no line of a data file is near that "
          "long"}},
        {"every airport rejected",
         apt_header(1000) + "1 nan 0 0 QNAN Not A Number\r\n" + runway + "1 inf 0 0 QINF\r\n" +
             runway + "99\r\n",
         GOOD_NAV,
         "",
         {"apt.dat.gz:4: column that is no number", "apt.dat.gz:6: column that is no number",
          "apt.dat.gz: no land airport with a runway in it"}},
        {"--only naming no airport of the file",
         GOOD_APT,
         GOOD_NAV,
         " --only QNONE,QTSU",
         {"not among the airports: QNONE", "not among the airports: QTSU",
          "apt.dat.gz: none of the airports --only names is in it"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        previous_output root;
        std::string apt = root.write("apt.dat.gz", c.apt);
        std::string nav = root.write("nav.dat", c.nav);
        run_result r = run_program("--apt " + apt + " --nav " + nav + " --out " +
                                   root.path.string() + " --date 2026-06-01" + c.options);
        EXPECT_EQ(r.status, 1) << r.output;
        for (const std::string& message : c.messages)
            EXPECT_NE(r.output.find(message), std::string::npos) << message << "\n" << r.output;
        EXPECT_NE(r.output.find("vostrel were left as they were"), std::string::npos) << r.output;
        EXPECT_EQ(root.files(), OLD_FILES);
        EXPECT_EQ(root.entries(), ONLY_THE_DATA_FILES);
    }
}

// Each bad line stands after QTST's lines (apt.dat line 7, nav.dat line 8):
// it is rejected by reason, and QTST's files are what they are without it.
TEST(CheckedInput, ANumberThatIsNotFiniteOrOutOfItsRangeRejectsTheLine) {
    struct {
        const char* name;
        std::string apt_line, nav_line;
        const char* reason;
    } cases[] = {
        {"elevation nan", "1 nan 0 0 QBAD Bad\r\n", "", reason::NOT_A_NUMBER},
        {"elevation -inf", "1 -inf 0 0 QBAD Bad\r\n", "", reason::NOT_A_NUMBER},
        {"elevation 1e20 written out", "1 100000000000000000000 0 0 QBAD Bad\r\n", "",
         reason::ELEVATION},
        {"elevation far below the sea", "1 -2001 0 0 QBAD Bad\r\n", "", reason::ELEVATION},
        {"runway end at a nan latitude",
         "100 45.00 1 0 0.25 0 0 0 05 nan 120.0 0 0 0 0 0 0 23 0.0 120.01 0 0 0 0 0 0\r\n", "",
         reason::NOT_A_NUMBER},
        {"runway end at an infinite longitude",
         "100 45.00 1 0 0.25 0 0 0 05 0.0 inf 0 0 0 0 0 0 23 0.0 120.01 0 0 0 0 0 0\r\n", "",
         reason::NOT_A_NUMBER},
        {"VOR at a nan latitude", "", "3 nan 120.1 0 11580 130 0.0 QNV NAN VOR\r\n",
         reason::NOT_A_NUMBER},
        {"NDB on an infinite frequency", "", "2 0.0 120.1 0 inf 25 0.0 QIF INF NDB\r\n",
         reason::NOT_A_NUMBER},
        {"localizer bearing nan", "", "4 0.0 120.035 0 10800 18 nan IQNN QTST 18 ILS\r\n",
         reason::NOT_A_NUMBER},
        {"localizer bearing below 0", "", "4 0.0 120.035 0 10800 18 -10 IQNN QTST 18 ILS\r\n",
         reason::BEARING},
        {"localizer bearing beyond 360 times 361", "",
         "4 0.0 120.035 0 10800 18 129960 IQNN QTST 18 ILS\r\n", reason::BEARING},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        built b = build(apt_header(1000) + QTST_AIRPORT + c.apt_line,
                        nav_header(810) + QTST_NAV_810 + c.nav_line);
        EXPECT_EQ(b.files.runways, QTST_RUNWAY_LINE);
        EXPECT_EQ(b.files.navaids, QTST_NAVAID_LINES);
        EXPECT_EQ(b.summary.lines_rejected, (std::map<std::string, long>{{c.reason, 1}}));
        ASSERT_EQ(b.summary.first_rejected.size(), 1u);
        const rejected_line& r = b.summary.first_rejected[0];
        const bool in_apt = !c.apt_line.empty();
        EXPECT_EQ(r.number, in_apt ? 7 : 8);
        EXPECT_EQ(std::filesystem::path(r.file).filename(), in_apt ? "apt.dat" : "nav.dat");
    }
}

// The limit counts the line end: a line of just that length is read.
TEST(CheckedInput, ALineOfTheLimitsLengthIsRead) {
    const std::string start = "1302 city ";
    const std::string longest = start + std::string(MAX_LINE_BYTES - start.size() - 2, 'x');
    built b =
        build(apt_header(1000) + QTST_AIRPORT + longest + "\r\n", nav_header(810) + QTST_NAV_810);
    EXPECT_EQ(b.files.runways, QTST_RUNWAY_LINE);
    EXPECT_TRUE(b.summary.lines_rejected.empty());
}

TEST(CheckedInput, TheRadiusMessageSaysWhatItTakes) {
    for (const char* radius : {"0", "nan", "inf", "300.01"}) {
        run_result r = run_program(std::string("--apt a --nav b --out c --radius ") + radius);
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find("is no distance of more than 0 and at most 300 NM"),
                  std::string::npos)
            << r.output;
    }
}

TEST(CheckedInput, RunningOutOfMemoryNamesTheFile) {
    struct greedy_parser {
        bool line(std::string_view, long) { throw std::bad_alloc(); }
        int finish() { return 0; }
    } parser;
    scratch_folder folder;
    const std::string path = folder.write("apt.dat", GOOD_APT);
    try {
        parse_lines(path, parser, "apt.dat");
        ADD_FAILURE() << "no error";
    } catch (const build_error& e) {
        EXPECT_EQ(std::string(e.what()), path + ": not enough memory to read it");
    }
}
