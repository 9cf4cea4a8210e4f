// Reading a data file line by line, plain or gzip-compressed (told apart by
// the gzip mark at its start), with its progress on standard error when that
// is a terminal.
#pragma once

#include "system/build_error.h"

#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <string_view>

namespace data_builder {

// The longest line read, its line end included: some thousand times the
// longest line of the real files, and a bound on the memory one line takes.
inline constexpr std::size_t MAX_LINE_BYTES = 1 << 20;

// Calls `line` for every line of the file at `path`, numbered from 1, without
// its line end (LF or CR LF). `line` returns false to stop; the rest of the
// file is still read and a gzip stream checked to its end. Returns whether
// `line` stopped it. Throws build_error when the file cannot be opened or
// read, when its gzip stream is truncated or corrupt, or at a line longer
// than MAX_LINE_BYTES.
bool read_lines(const std::string& path,
                const std::function<bool(std::string_view text, long number)>& line);

// Where a file's data ends. The world files close with their row 99, and
// one that ends before it is cut short. A per-airport correction file, which
// FlightGear ships without that row, ends at its last line (a row 99 there
// still ends it).
enum class file_end { closing_row, last_line };

// Feeds every line of the file to `parser` (its line(text, number) returns
// false at the file's closing row 99) and returns parser.finish(). A file of
// fewer than two lines has no version line: it is no `kind` file; a file of
// `file_end::closing_row` that ends before its row 99 is cut short.
template <typename Parser>
auto parse_lines(const std::string& path, Parser& parser, const char* kind,
                 file_end end = file_end::closing_row) {
    try {
        long lines = 0;
        bool closed = read_lines(path, [&](std::string_view text, long number) {
            lines = number;
            return parser.line(text, number);
        });
        if (lines < 2) throw build_error(path + ": no " + kind + " file (no version line)");
        if (!closed && end == file_end::closing_row)
            throw build_error(path + ": cut short: it ends at line " + std::to_string(lines) +
                              " without the closing row 99");
        return parser.finish();
    } catch (const std::bad_alloc&) {
        throw build_error(path + ": not enough memory to read it");
    }
}

} // namespace data_builder
