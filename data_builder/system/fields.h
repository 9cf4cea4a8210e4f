// Splitting a data line into its blank-separated columns and reading numbers
// from them, strictly: a column is a number only when all of it is one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace data_builder {

// The first `max` columns of `line` (blanks and tabs separate them); fewer
// when the line has fewer. Views into `line`.
class columns {
public:
    static constexpr int MAX = 32;
    explicit columns(std::string_view line, int max = MAX);

    int size() const { return count_; }
    std::string_view operator[](int i) const { return i < count_ ? items_[i] : std::string_view{}; }
    // Everything from column `i` to the end of the line (names with blanks).
    std::string_view rest(int i) const;

private:
    std::string_view line_;
    std::string_view items_[MAX];
    int count_ = 0;
};

// A finite number: "nan" and "inf" are none.
std::optional<double> to_number(std::string_view text);
std::optional<long> to_whole_number(std::string_view text);

// The row code at the start of a line: its leading digits, -1 when there are none.
int row_code(std::string_view line);

// The line without the blanks and tabs around it: X-Plane 11 and 12 write
// their row codes right-aligned, after leading blanks.
std::string_view trim_blanks(std::string_view line);

bool is_letters_and_digits(std::string_view text);
std::string to_upper(std::string_view text);

} // namespace data_builder
