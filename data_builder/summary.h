// What a run did, counted as it goes and printed at its end.
#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace world_data {

struct rejected_line {
    std::string file;
    long number = 0;
    std::string reason;
};

struct build_summary {
    static constexpr int SHOWN_PER_FILE = 5; // rejected lines listed with their numbers

    long airports_written = 0;
    std::map<std::string, long> airports_skipped; // by reason
    long runway_ends = 0;
    long ends_over_limit = 0; // runway ends left out of a full line
    long ils_matched = 0;
    long loc_matched = 0;
    long localizers_without_runway = 0;
    long localizers_second_for_end = 0; // an end already had a localizer
    long navaids_read = 0;
    long navaid_lines = 0;
    long navaids_over_limit = 0;                // within the radius but beyond the 20 nearest
    std::map<std::string, long> lines_rejected; // by reason
    std::vector<rejected_line> first_rejected;
    std::vector<std::string> not_found; // asked for with --only, not among the airports

    void skip_airport(const std::string& reason) { ++airports_skipped[reason]; }
    void reject_line(const std::string& file, long number, const std::string& reason);
};

void print_summary(const build_summary& summary, std::ostream& out);

} // namespace world_data
