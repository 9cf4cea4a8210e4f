// Hand-written apt.dat and nav.dat pieces: QTST, an airport on the equator
// at 120 E, where the magnetic variation is -0.16 degrees at 2025.0.
#pragma once

#include "builder.h"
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

// QTST's two files, closed with their row 99, and what the builder makes of
// them at 2025.0.
inline const std::string GOOD_APT = apt_header(1000) + QTST_AIRPORT + "99\r\n";
inline const std::string GOOD_NAV = nav_header(810) + QTST_NAV_810 + "99\r\n";
inline const std::string QTST_NAVAID_LINES = "QTST QN NDB 415\r\nQTST QTV VOR 115.80\r\n";

struct built {
    world_data::world_files files;
    world_data::build_summary summary;
};

// Builds from the two texts, each closed with its row 99, at 2025.0 with the
// default radius.
inline built build(const std::string& apt, const std::string& nav,
                   world_data::options o = world_data::options{}) {
    scratch_folder folder;
    o.apt_path = folder.write("apt.dat", apt + "99\r\n");
    o.nav_path = folder.write("nav.dat", nav + "99\r\n");
    o.year = 2025.0;
    built b;
    b.files = world_data::build_world(o, b.summary);
    return b;
}
