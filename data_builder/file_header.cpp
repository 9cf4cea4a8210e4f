#include "file_header.h"

#include "fields.h"
#include "input_file.h"

#include <algorithm>

namespace world_data {

int check_header_line(const file_kind& kind, const std::string& path, std::string_view text,
                      long number) {
    columns words(text, 2);
    if (number == 1) {
        if (words.size() == 0 || words[0] == "I" || words[0] == "A") return 0;
        throw build_error(path + ": no " + std::string(kind.name) +
                          " file (its first line is not \"I\" or \"A\")");
    }
    if (text.find(kind.other_metadata) != std::string_view::npos)
        throw build_error(path + ": a " + std::string(kind.other_name) + " file where the " +
                          kind.name + " belongs");
    auto version = to_whole_number(words[0]);
    if (!version || words[1] != "Version")
        throw build_error(path + ": no " + std::string(kind.name) +
                          " file (its second line names no version)");
    if (std::find(kind.versions.begin(), kind.versions.end(), *version) == kind.versions.end())
        throw build_error(path + ": " + kind.name + " version " + std::to_string(*version) +
                          " is not one this program reads");
    return static_cast<int>(*version);
}

} // namespace world_data
