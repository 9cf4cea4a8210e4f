// What reading the input files counts and finds, as the summary lists it.
#pragma once

#include "model/counted_list.h"
#include "xplane/file_header.h"

#include <map>
#include <string>
#include <vector>

namespace data_builder {

struct rejected_line {
    std::string file;
    long number = 0;
    std::string reason;
};

// An input file as the run took it.
struct input_description {
    std::string role; // "apt.dat", "nav.dat", "apt.dat correction"
    std::string path;
    data_header header;
};

struct read_counts {
    static constexpr int SHOWN_PER_FILE = 5; // rejected lines listed with their numbers

    std::vector<input_description> inputs;
    std::map<std::string, long> airports_skipped; // by reason
    long airports_corrected = 0;                  // replaced by a correction file's
    counted_list frequencies_on_grid;             // put on the 50 kHz channel grid
    counted_list metadata_left_out; // 1302 values no region code or too long an identifier
    long navaids_read = 0;
    std::map<std::string, long> lines_rejected; // by reason
    std::vector<rejected_line> first_rejected;

    void skip_airport(const std::string& reason) { ++airports_skipped[reason]; }
    void reject_line(const std::string& file, long number, const std::string& reason);
    void put_on_grid(std::string what) { frequencies_on_grid.add(std::move(what)); }
};

} // namespace data_builder
