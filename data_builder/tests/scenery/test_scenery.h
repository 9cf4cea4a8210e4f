// A small installed scenery written from the documented layouts, as the
// simulator lays it out: SCENERY.CFG, the stock area, an add-on in a higher
// layer that renumbers a runway, an inactive area, one whose folder is
// missing, and files of every kind. With `airports` above zero, an
// installation of that many generated airports instead (for the benchmark).
#pragma once

#include "bgl_writer.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace test_scenery {

namespace w = bgl_writer;

// Writes the file `path` (with '/') below `root`, making its folders.
inline bool write_file(const std::string& root, const std::string& path, const std::string& bytes) {
    const std::filesystem::path file = std::filesystem::path(root) / path;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

inline std::string area(int number, const std::string& title, const std::string& local, int layer,
                        bool active) {
    return "[Area." +
           std::string(number < 10    ? "00"
                       : number < 100 ? "0"
                                      : "") +
           std::to_string(number) + "]\r\nTitle = " + title + "\r\nLocal = " + local +
           "\r\nRemote =\r\nActive = " + (active ? "TRUE" : "FALSE") +
           "\r\nRequired = FALSE\r\nLayer = " + std::to_string(layer) + "\r\n\r\n";
}

// QTST (FSX layout): 08/26 with the ILS IQTS on 08, 14/32, variation 3 degrees
// east; QOLD (FS2004 layout): 09/27 and a runway closed at both ends, 5
// degrees west; QDUM a placeholder. The add-on renumbers QTST's 14/32 as
// 13/31 and repeats the VOR QTV a little apart.
inline std::string stock_airports() {
    w::runway_spec r08;
    r08.number = 8;
    r08.lat = 47.26;
    r08.lon = 11.34;
    r08.heading = 80;
    r08.length_m = 2000;
    r08.ils[0] = "IQTS";
    w::runway_spec r14 = r08;
    r14.number = 14;
    r14.heading = 140;
    r14.ils[0] = "";
    w::airport_spec qtst;
    qtst.ident = "QTST";
    qtst.lat = 47.26;
    qtst.lon = 11.34;
    qtst.elevation_m = 581;
    qtst.magvar = 357;
    qtst.subrecords = {w::record(0x0019, "TEST FIELD"), w::runway(r08), w::runway(r14)};

    w::runway_spec r09 = r08;
    r09.number = 9;
    r09.heading = 92;
    r09.lat = -33.9;
    r09.lon = 151.1;
    r09.ils[0] = "";
    w::runway_spec closed = r09;
    closed.number = 16;
    closed.heading = 160;
    closed.markings = 1 << 9 | 1 << 10;
    w::airport_spec qold;
    qold.fsx = false;
    qold.ident = "QOLD";
    qold.lat = -33.9;
    qold.lon = 151.1;
    qold.elevation_m = 6;
    qold.magvar = 347; // 13 east
    qold.subrecords = {w::runway(r09), w::runway(closed)};
    w::airport_spec qdum = qold;
    qdum.ident = "QDUM";
    qdum.subrecords = {};
    return w::file({{w::AIRPORT_SECTION, {w::airport(qtst), w::airport(qold), w::airport(qdum)}}});
}

// IQTS stands some 150 m off 08's centre line, where the siting of X-Plane's
// localizers would give it no end: the simulator ties it by identifier.
inline std::string stock_navaids() {
    return w::file({{w::VOR_ILS_SECTION,
                     {w::ils({"IQTS", 47.265, 11.37, 110300000, 357, "QTST"}, 80),
                      w::vor({"QTV", 47.3, 11.3, 115800000, 357})}},
                    {w::NDB_SECTION, {w::ndb({"QN", 47.2, 11.4, 352000, 357})}}});
}

inline std::string addon() {
    w::runway_spec r13;
    r13.number = 13;
    r13.lat = 47.26;
    r13.lon = 11.34;
    r13.heading = 130;
    r13.length_m = 1500;
    w::airport_spec qtst;
    qtst.ident = "QTST";
    qtst.lat = 47.26;
    qtst.lon = 11.34;
    qtst.elevation_m = 581;
    qtst.magvar = 357;
    qtst.subrecords = {w::delete_airport(0, {{14, 32, 0, 0}}), w::runway(r13)};
    return w::file({{w::AIRPORT_SECTION, {w::airport(qtst)}},
                    {w::VOR_ILS_SECTION, {w::vor({"QTV", 47.301, 11.3, 115800000, 357})}}});
}

// `airports` generated airports in files of 1000, each with two runways, an
// ILS and 3 kB of subrecords the builder passes over, with a VOR and an NDB
// for every ten.
inline bool write_generated(const std::string& root, int airports) {
    std::string cfg = area(1, "Generated World", "Scenery\\World", 1, true);
    bool ok = true;
    for (int first = 0; first < airports; first += 1000) {
        std::vector<std::string> records, stations, beacons;
        for (int i = first; i < airports && i < first + 1000; ++i) {
            const double lat = -60 + 120.0 * (i % 997) / 997, lon = -179 + 358.0 * (i / 997) / 25.0;
            // Four characters, as a navaid's airport field holds: a letter, then base 36.
            const char* const DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
            std::string ident(1, static_cast<char>('A' + i / 1296 % 26));
            ident += DIGITS[i / 36 % 36];
            ident += DIGITS[i % 36];
            ident += 'G';
            w::runway_spec a = {};
            a.lat = lat;
            a.lon = lon;
            a.number = 4;
            a.heading = 40;
            a.ils[0] = "I" + ident;
            w::runway_spec b = a;
            b.number = 11;
            b.heading = 110;
            b.ils[0] = "";
            w::airport_spec ap;
            ap.ident = ident;
            ap.lat = lat;
            ap.lon = lon;
            ap.magvar = static_cast<float>(i % 20);
            // Taxiways, parking and the rest, which make up most of a real
            // airport's bytes: walked over, not decoded.
            ap.subrecords = {w::runway(a), w::runway(b),
                             w::record(0x001C, std::string(3000, '\0'))};
            records.push_back(w::airport(ap));
            stations.push_back(w::ils({a.ils[0], lat, lon + 0.02, 110300000, 0, ident}, 40));
            if (i % 10 == 0) {
                stations.push_back(w::vor({ident.substr(0, 3), lat + 0.1, lon, 113000000}));
                beacons.push_back(w::ndb({ident.substr(0, 2), lat - 0.1, lon, 350000}));
            }
        }
        char name[32];
        std::snprintf(name, sizeof name, "APX%05d.BGL", first / 1000);
        ok &= write_file(root, std::string("Scenery/World/scenery/") + name,
                         w::file({{w::AIRPORT_SECTION, records},
                                  {w::VOR_ILS_SECTION, stations},
                                  {w::NDB_SECTION, beacons}}));
    }
    return ok && write_file(root, "SCENERY.CFG", cfg);
}

// An installed simulator: its GAUGES folder beside the scenery, so that the
// builder takes ROOT for the simulator's folder.
inline bool write_gauges_folder(const std::string& root) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(root) / "GAUGES", error);
    return !error;
}

inline bool write(const std::string& root, int airports = 0) {
    if (!write_gauges_folder(root)) return false;
    if (airports > 0) return write_generated(root, airports);
    const std::string cfg =
        "[General]\r\nTitle=FS9 World Scenery\r\nDescription=FS9 Scenery Data\r\n\r\n" +
        area(1, "Default Scenery", "Scenery\\World", 1, true) +
        area(2, "QTST Add-on", "Addon Scenery\\QTST", 2, true) +
        area(3, "Switched Off", "Addon Scenery\\QTST", 3, false) +
        area(4, "Uninstalled", "Addon Scenery\\Gone", 4, true);
    return write_file(root, "SCENERY.CFG", cfg) &&
           write_file(root, "Scenery/World/scenery/APX47100.BGL", stock_airports()) &&
           write_file(root, "Scenery/World/scenery/NVX47100.BGL", stock_navaids()) &&
           // Terrain: nothing the builder reads; an older format; a file cut short.
           write_file(root, "Scenery/World/scenery/terrain.bgl",
                      w::file({{0x65, {w::record(1, "x")}}})) &&
           write_file(root, "Scenery/World/scenery/old.bgl",
                      std::string("\x01\x00", 2) + std::string(126, '\0')) &&
           write_file(root, "Scenery/World/scenery/cut.bgl", stock_navaids().substr(0, 100)) &&
           write_file(root, "Addon Scenery/QTST/scenery/QTST.BGL", addon());
}

} // namespace test_scenery
