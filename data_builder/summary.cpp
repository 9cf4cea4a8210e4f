#include "summary.h"

#include "output/runway_file.h"

#include <ostream>

namespace data_builder {

namespace {
long total(const std::map<std::string, long>& by_reason) {
    long sum = 0;
    for (const auto& [reason, count] : by_reason)
        sum += count;
    return sum;
}
void print_reasons(const std::map<std::string, long>& by_reason, std::ostream& out) {
    for (const auto& [reason, count] : by_reason)
        out << "    " << reason << ": " << count << '\n';
}
void print_list(const char* what, const counted_list& list, std::ostream& out) {
    out << what << ": " << list.count << '\n';
    for (const std::string& item : list.first)
        out << "    " << item << '\n';
    if (list.count > static_cast<long>(list.first.size()))
        out << "    (and " << list.count - static_cast<long>(list.first.size()) << " more)\n";
}
void print_input(const input_description& in, std::ostream& out) {
    out << in.role << ": " << in.path << '\n';
    out << "    version " << in.header.version << ", data cycle "
        << (in.header.cycle.empty() ? "not named" : in.header.cycle);
    if (!in.header.build.empty()) out << ", build " << in.header.build;
    out << '\n';
}
} // namespace

void print_summary(const build_summary& s, std::ostream& out) {
    for (const std::string& note : s.notes)
        out << note << '\n';
    for (const input_description& in : s.inputs)
        print_input(in, out);
    out << "airports written: " << s.airports_written << '\n';
    out << "airports skipped: " << total(s.airports_skipped) << '\n';
    print_reasons(s.airports_skipped, out);
    out << "airports replaced by a correction file: " << s.airports_corrected << '\n';
    out << "runway ends written: " << s.runway_ends << '\n';
    out << "runway ends left out (more than 20 at an airport): " << s.ends_over_limit << '\n';
    out << "runway ends with true headings (designator ending in T): " << s.true_heading_ends
        << '\n';
    print_list("runways whose ends were given in the wrong order (put as their coordinates say)",
               s.ends_in_wrong_order, out);
    print_list("runways left out (designators fit neither order of their ends)",
               s.runways_disagreeing, out);
    print_list("runway designators given to two runways of an airport (the localizer goes where "
               "its antenna stands)",
               s.designators_repeated, out);
    print_list("1302 values left out (no region code, or too long for an identifier)",
               s.metadata_left_out, out);
    out << "longest runway line: " << s.longest_runway_line << " characters (at most "
        << MAX_RUNWAY_LINE_LENGTH << ")\n";
    out << "ILS matched to runway ends: " << s.ils_matched << '\n';
    out << "LOC matched to runway ends: " << s.loc_matched << '\n';
    out << "localizers matched by designator: " << s.localizers_by_designator << '\n';
    print_list("localizers matched by position (runway renumbered or re-lettered)",
               s.localizers_by_position, out);
    print_list("localizers without a runway (no end where the antenna stands)",
               s.localizers_without_runway, out);
    print_list("localizers left out (more than 30 degrees off the end they name)",
               s.localizers_misaligned, out);
    print_list("localizers left out (a back course: the antenna before the end they name)",
               s.localizers_back_course, out);
    print_list("localizers whose row contradicts itself (course against bearing, or bearing "
               "against designator)",
               s.localizers_contradicting, out);
    print_list("published courses of 360 written as 360", s.published_courses_of_360, out);
    out << "localizers for an end that already has one: " << s.localizers_second_for_end << '\n';
    print_list("frequencies put on the 50 kHz channel grid", s.frequencies_on_grid, out);
    out << "VORs and NDBs read: " << s.navaids_read << '\n';
    out << "navaid lines written: " << s.navaid_lines << '\n';
    out << "navaids left out (repeated near an airport): " << s.navaids_repeated << '\n';
    out << "navaids left out (more than 20 near an airport): " << s.navaids_over_limit << '\n';
    out << "lines rejected: " << total(s.lines_rejected) << '\n';
    print_reasons(s.lines_rejected, out);
    for (const rejected_line& r : s.first_rejected)
        out << "    " << r.file << ':' << r.number << ": " << r.reason << '\n';
    for (const std::string& ident : s.not_found)
        out << "not among the airports: " << ident << '\n';
    for (const std::string& warning : s.warnings)
        out << "warning: " << warning << '\n';
}

} // namespace data_builder
