#include "xplane/file_header.h"

#include "system/build_error.h"
#include "system/fields.h"

#include <algorithm>

namespace data_builder {

namespace {

// The word after `label` on the version line, up to a blank or a comma:
// "data cycle 2013.10, build ..." gives "2013.10".
std::string word_after(std::string_view line, std::string_view label) {
    std::size_t at = line.find(label);
    if (at == std::string_view::npos) return {};
    std::string_view rest = line.substr(at + label.size());
    std::size_t end = rest.find_first_of(" \t,;");
    rest = rest.substr(0, end);
    while (!rest.empty() && rest.back() == '.')
        rest.remove_suffix(1);
    return std::string(rest);
}

std::string with_article(const char* name) {
    return (std::string_view("aeiou").find(name[0]) != std::string_view::npos ? "an " : "a ") +
           std::string(name);
}

} // namespace

void check_header_line(const file_kind& kind, const std::string& path, std::string_view text,
                       long number, data_header& header) {
    text = trim_blanks(text);
    columns words(text, 2);
    if (number == 1) {
        if (words.size() == 0 || words[0] == "I" || words[0] == "A") return;
        throw build_error(path + ": no " + std::string(kind.name) +
                          " file (its first line is not \"I\" or \"A\")");
    }
    if (text.find(kind.other_metadata) != std::string_view::npos)
        throw build_error(path + ": " + with_article(kind.other_name) + " file where the " +
                          kind.name + " belongs");
    auto version = to_whole_number(words[0]);
    if (!version || words[1] != "Version")
        throw build_error(path + ": no " + std::string(kind.name) +
                          " file (its second line names no version)");
    if (std::find(kind.versions.begin(), kind.versions.end(), *version) == kind.versions.end())
        throw build_error(path + ": " + kind.name + " version " + std::to_string(*version) +
                          " is not one this program reads");
    header.version = static_cast<int>(*version);
    header.cycle = word_after(text, "data cycle ");
    header.build = word_after(text, "build ");
    header.version_line = std::string(text);
}

double cycle_start_year(std::string_view cycle) {
    constexpr double DAYS_PER_CYCLE = 28, DAYS_PER_YEAR = 365.25;
    int year = 0, number = 0;
    auto digits = [](std::string_view t) {
        return !t.empty() &&
               std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    auto value = [](std::string_view t) { return static_cast<int>(*to_whole_number(t)); };
    std::size_t dot = cycle.find('.');
    if (dot == 4 && digits(cycle.substr(0, 4)) && digits(cycle.substr(5)) && cycle.size() <= 7) {
        year = value(cycle.substr(0, 4));
        number = value(cycle.substr(5));
    } else if (cycle.size() == 4 && digits(cycle)) {
        year = 2000 + value(cycle.substr(0, 2));
        number = value(cycle.substr(2));
    } else if (cycle.size() == 6 && digits(cycle)) {
        year = value(cycle.substr(0, 4));
        number = value(cycle.substr(4));
    } else {
        return -1;
    }
    if (number < 1 || number > 14) return -1;
    return year + (number - 1) * DAYS_PER_CYCLE / DAYS_PER_YEAR;
}

} // namespace data_builder
