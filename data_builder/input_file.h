// Reading a data file line by line, plain or gzip-compressed (zlib tells them
// apart), with its progress on standard error when that is a terminal.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace world_data {

// A failure that stops the whole run; its text is the message for the user.
struct build_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Calls `line` for every line of the file at `path`, numbered from 1, without
// its line end (LF or CR LF). `line` returns false to stop reading. Throws
// build_error when the file cannot be opened or read, or when its gzip stream
// is truncated or corrupt.
void read_lines(const std::string& path,
                const std::function<bool(std::string_view text, long number)>& line);

// Feeds every line of the file to `parser` (its line(text, number) returns
// false to stop) and returns parser.finish(). A file of fewer than two lines
// has no version line: it is no `kind` file.
template <typename Parser>
auto parse_lines(const std::string& path, Parser& parser, const char* kind) {
    long lines = 0;
    read_lines(path, [&](std::string_view text, long number) {
        lines = number;
        return parser.line(text, number);
    });
    if (lines < 2) throw build_error(path + ": no " + kind + " file (no version line)");
    return parser.finish();
}

} // namespace world_data
