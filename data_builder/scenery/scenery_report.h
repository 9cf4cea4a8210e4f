// What reading the scenery found, for the summary and DATA.txt: the areas
// read, the files not read, the records left out, and what the layers did.
#pragma once

#include "model/counted_list.h"

#include <string>
#include <vector>

namespace data_builder::scenery {

struct area_summary {
    int number = 0; // of [Area.NNN]
    std::string title;
    std::string folder; // as SCENERY.CFG writes it
    int layer = 0;
    bool found = false; // the folder exists
    long files = 0;     // BGL files read
    long airports = 0;  // airport records it gave
};

struct scenery_report {
    std::string cfg_path;
    std::vector<std::string> notes;    // SCENERY.CFG's quirks, folders not found
    std::vector<area_summary> areas;   // the active ones, lowest layer first
    long files_read = 0;               // with airports or navaids
    long files_without_facilities = 0; // terrain, objects: nothing the builder reads
    counted_list files_not_read;       // an older format or a later layout
    counted_list problems;         // "FILE at 0x1A4: why", files, subsections and records left out
    long airports_read = 0;        // airport records, every layer
    long airports_amended = 0;     // by a higher layer's record of the same airport
    long runways_deleted = 0;      // by a higher layer's delete records
    long runways_replaced = 0;     // by a higher layer's runway of the same ends
    long runways_closed = 0;       // closed at both ends: left out
    long runways_water = 0;        // left out, as apt.dat's water runways are
    long airports_all_closed = 0;  // every runway closed: left out
    long airports_dummy = 0;       // no runway at all (a placeholder): left out
    long stations_repeated = 0;    // VOR, NDB or ILS of one identifier and frequency, listed once
    counted_list ils_without_end;  // no runway end carries the ILS's identifier
    counted_list ends_without_ils; // an end names an ILS the scenery does not have
};

} // namespace data_builder::scenery
