// Opening a data file below the simulator root and reading it line by line
// as the readers see it.
#pragma once

#include "frame/gauge_state.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string_view>

namespace vostrel {

// The most characters one read of a line takes: its buffer holds 1499 with
// the terminator. A longer line is seen as several lines.
inline constexpr std::size_t LINE_PIECE_MAX = 1498;

inline constexpr std::string_view RUNWAY_FILE_NAME = "\\vostrel\\prwydata.txt";
inline constexpr std::string_view NAVAID_FILE_NAME = "\\vostrel\\pnavdata.txt";

// `root` followed directly by `name`, in a buffer of the root's size. False,
// with `path` left empty, when the two and the terminator do not fit: a root
// that long names no file the readers can open.
bool compose_data_path(const char (&root)[SIM_ROOT_PATH_SIZE], std::string_view name,
                       char (&path)[SIM_ROOT_PATH_SIZE]);

// A data file opened as text; closed when it goes out of scope, so every path
// that opened it closes it.
class data_file {
public:
    explicit data_file(const char* windows_path) : file_(open_text_file(windows_path)) {}
    ~data_file() {
        if (file_ != nullptr) std::fclose(file_);
    }
    data_file(const data_file&) = delete;
    data_file& operator=(const data_file&) = delete;

    bool is_open() const { return file_ != nullptr; }
    FILE* get() const { return file_; }

private:
    FILE* file_;
};

// The lines of a file as successive reads of at most LINE_PIECE_MAX
// characters hand them out: up to and including the line break, the next
// LINE_PIECE_MAX characters of a longer line, or the rest of a last line
// without a line break. Every byte counts, a zero byte too. A read error ends
// the file, and the line it cut short is not seen.
class line_reader {
public:
    explicit line_reader(FILE* file);

    // The next line, valid until the next call; false at the end.
    bool next(std::string_view& line);

private:
    bool refill();

    static constexpr std::size_t BUFFER_SIZE = 64 * 1024;
    FILE* file_;
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool at_end_ = false;
    bool failed_ = false;
};

} // namespace vostrel
