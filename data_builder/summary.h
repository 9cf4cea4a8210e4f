// What a run did, counted as it goes and printed at its end.
#pragma once

#include "file_header.h"

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace data_builder {

struct rejected_line {
    std::string file;
    long number = 0;
    std::string reason;
};

// A count with the first few of what it counts, as the summary lists them.
struct counted_list {
    static constexpr std::size_t SHOWN = 5;
    long count = 0;
    std::vector<std::string> first;

    void add(std::string item) {
        if (++count <= static_cast<long>(SHOWN)) first.push_back(std::move(item));
    }
};

// An input file as the run took it.
struct input_description {
    std::string role; // "apt.dat", "nav.dat", "apt.dat correction"
    std::string path;
    data_header header;
};

struct build_summary {
    static constexpr int SHOWN_PER_FILE = 5; // rejected lines listed with their numbers

    std::vector<input_description> inputs;
    std::vector<std::string> notes;    // how the inputs were found
    std::vector<std::string> warnings; // a data cycle more than a year old
    long airports_written = 0;
    std::map<std::string, long> airports_skipped; // by reason
    long airports_corrected = 0;                  // replaced by a correction file's
    long runway_ends = 0;
    long ends_over_limit = 0;   // runway ends left out of a full line
    long true_heading_ends = 0; // designators ending in T: headings true, not magnetic
    long ils_matched = 0;
    long loc_matched = 0;
    long localizers_by_designator = 0;
    counted_list localizers_by_bearing;     // renumbered runways: the end found by its heading
    counted_list localizers_without_runway; // no end by designator, none or two by bearing
    counted_list localizers_misaligned;     // more than 30 degrees off the end they name
    long localizers_second_for_end = 0;     // an end already had a localizer
    counted_list frequencies_on_grid;       // put on the 50 kHz channel grid
    long navaids_read = 0;
    long navaid_lines = 0;
    long navaids_repeated = 0;   // same identifier, kind and frequency near one airport
    long navaids_over_limit = 0; // within the radius but beyond the 20 nearest
    std::map<std::string, long> lines_rejected; // by reason
    std::vector<rejected_line> first_rejected;
    std::vector<std::string> not_found; // asked for with --only, not among the airports

    void skip_airport(const std::string& reason) { ++airports_skipped[reason]; }
    void reject_line(const std::string& file, long number, const std::string& reason);
    void put_on_grid(std::string what) { frequencies_on_grid.add(std::move(what)); }
};

void print_summary(const build_summary& summary, std::ostream& out);

} // namespace data_builder
