// --only: the existing data files updated for just the airports it lists.
// Every other line stays byte for byte where it is; the listed airports'
// lines are replaced by the new ones, put in identifier order among the
// others, or removed when the inputs no longer have the airport.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace data_builder {

struct merged_file {
    std::string text;
    std::vector<std::string> replaced; // listed, in the old file and the new lines
    std::vector<std::string> added;    // listed, only in the new lines
    std::vector<std::string> removed;  // listed, only in the old file
    long kept_lines = 0;               // lines of other airports, as they were
};

// The identifier a line of either data file begins with: its text before the
// first blank, in upper case, as the display matches it; "" for a line that
// begins with a blank or has none.
std::string line_identifier(const std::string& line);

// `old` (a whole data file) with the lines of the airports of `listed`
// (upper case) taken out and `fresh` (the new lines of those of them the
// inputs have, in identifier order) put in.
merged_file merge_lines(const std::string& old, const std::string& fresh,
                        const std::set<std::string>& listed);

} // namespace data_builder
