// Hand-written apt.dat and nav.dat pieces: QTST, an airport on the equator
// at 120 E, where the magnetic variation is -0.16 degrees at 2025.0.
#pragma once

#include "builder.h"
#include "options.h"
#include "scratch_folder.h"

#include <string>

inline std::string apt_header(int version) {
    return "I\r\n" + std::to_string(version) + " Version - hand-written test data\r\n\r\n";
}
inline std::string nav_header(int version) {
    return "I\r\n" + std::to_string(version) + " Version - hand-written test data\r\n";
}

// Runways 09/27 along the equator (true 90 and 270) and 18/36 along a meridian.
inline const std::string QTST_AIRPORT =
    "1      0 0 0 QTST Equator Test Field\r\n"
    "100 45.00 1 0 0.25 0 0 0 09  0.00000000 120.00000000 0 0 0 0 0 0 "
    "27  0.00000000 120.03000000 0 0 0 0 0 0\r\n"
    "100 30.00 1 0 0.25 0 0 0 18  0.01000000 120.01500000 0 0 0 0 0 0 "
    "36 -0.01000000 120.01500000 0 0 0 0 0 0\r\n";

// An ILS on 09, a localizer-only approach on 27, a VOR-DME with its DME, an NDB.
inline const std::string QTST_NAV_810 =
    "4  0.00000000 120.03500000 0 10800  18     90.000 IQTS QTST 09  ILS-cat-I\r\n"
    "5  0.00000000 119.99500000 0 11795  18    270.000 IQTW QTST 27  LOC\r\n"
    "3  0.00000000 120.10000000 0 11580 130      0.0 QTV  QUARTZ VOR-DME\r\n"
    "12 0.00000000 120.10000000 0 11580 130      0.0 QTV  QUARTZ VOR-DME\r\n"
    "2  0.00000000 120.05000000 0 415.5  25      0.0 QN   QUARTZ NDB\r\n";

inline const std::string QTST_RUNWAY_LINE =
    "QTST - 0 09_ILS_090_10957_108.00_090 27_LOC_270_10957_117.95_270 18_VIS_180_7256_ "
    "36_VIS_360_7256_\r\n";

// The two header lines as X-Plane's files begin, `cycle` up to the metadata's version.
inline std::string xplane_header(int version, const std::string& cycle) {
    const std::string v = std::to_string(version);
    return "I\r\n" + v + " Version - data cycle " + cycle + v + ". Hand-written test data.\r\n";
}

// QTST as X-Plane 11 and 12 write it: a placeholder identifier on row 1
// whose ICAO code is in `1302 icao_code`, rows with blanks and tabs around
// them, a row of 1200 this program does not read (1300, a ramp start).
inline std::string xplane_apt(int version) {
    return xplane_header(version, "2303, build 20230222, metadata AptXP") + "\r\n" +
           "1      0 0 0 XQ0001 Equator Test Field\r\n"
           "1302 city Nowhere\r\n"
           "1302 icao_code QTST\r\n"
           "1302 region_code ZZ\r\n"
           "100   45.00   1   0 0.25 0 0 0 09   0.00000000  120.00000000 0 0 0 0 0 0 "
           "27   0.00000000  120.03000000 0 0 0 0 0 0  \r\n"
           "  100\t30.00 1 0 0.25 0 0 0 18  0.01000000 120.01500000 0 0 0 0 0 0 "
           "36 -0.01000000 120.01500000 0 0 0 0 0 0\t\r\n"
           "1300  0.00500000 120.00500000 90.00 gate jets Ramp 1\r\n"
           "99\r\n";
}

// QTST's navaids in nav.dat 1100, 1150 or 1200: right-aligned row codes, the
// region columns, class codes for the ranges of the NDB and the VOR, the
// localizers naming the airport by its placeholder and by its ICAO code;
// from 1150 on they carry their published courses, 091 and 270; a
// glide slope, a DME and the satellite and GBAS rows 14 to 16, passed over.
inline std::string xplane_nav(int version) {
    const bool course = version >= 1150;
    return xplane_header(version, "2304, build 20230320, metadata NavXP") +
           "   2   0.00000000  120.05000000      0   415  50      0.0 QN   ENRT ZZ QUARTZ NDB\r\n"
           "   3   0.00000000  120.10000000      0 11580 130     -0.2 QTV  ENRT ZZ QUARTZ "
           "VOR/DME\r\n"
           "   4   0.00000000  120.03500000      0 10800  18 " +
           (course ? "  32850.000" : "     90.000") +
           " IQTS XQ0001 ZZ 09 ILS-cat-I\r\n"
           "   5   0.00000000  119.99500000      0 11795  18 " +
           (course ? "  97470.000" : "    270.000") +
           " IQTW QTST ZZ 27 LOC\r\n"
           "   6   0.00000000  120.00200000      0 10800  10  300090.000 IQTS QTST ZZ 09 GS\r\n"
           "  12   0.00000000  120.00200000      0 10800  18       0.000 IQTS QTST ZZ 09 "
           "DME-ILS\r\n"
           "  14   0.00000000  120.03100000      0    56325 0.0   90.000 R09A QTST ZZ 09 LPV\r\n"
           "  15   0.00000000  120.01000000      0    20001 0.0    0.000 GQTS QTST ZZ GLS\r\n"
           "  16   0.00000000  120.00000000      0    20002 0.0   90.000 G09A QTST ZZ 09 GLS\r\n"
           "99\r\n";
}

// QTST's runway line from xplane_apt and xplane_nav: the localizer on 09 with
// the published course where the file gives it.
inline std::string xplane_runway_line(int nav_version) {
    return std::string("QTST ZZ 0 09_ILS_090_10957_108.00_") +
           (nav_version >= 1150 ? "091" : "090") +
           " 27_LOC_270_10957_117.95_270 18_VIS_180_7256_ 36_VIS_360_7256_\r\n";
}

// QTST's two files, closed with their row 99, and what the builder makes of
// them at 2025.0.
inline const std::string GOOD_APT = apt_header(1000) + QTST_AIRPORT + "99\r\n";
inline const std::string GOOD_NAV = nav_header(810) + QTST_NAV_810 + "99\r\n";
inline const std::string QTST_NAVAID_LINES = "QTST QN NDB 415\r\nQTST QTV VOR 115.80\r\n";

struct built {
    data_builder::world_files files;
    data_builder::build_summary summary;
};

// Builds from the two texts, each closed with its row 99, at 2025.0 with the
// default radius.
inline built build(const std::string& apt, const std::string& nav,
                   data_builder::options o = data_builder::options{}) {
    scratch_folder folder;
    o.apt_path = folder.write("apt.dat", apt + "99\r\n");
    o.nav_path = folder.write("nav.dat", nav + "99\r\n");
    o.year = 2025.0;
    built b;
    b.files = data_builder::build_world(o, b.summary);
    return b;
}
