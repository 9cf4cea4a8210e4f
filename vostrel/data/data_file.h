// Opening a data file below the simulator root, for line_reader.h to read
// line by line as the readers see it.
#pragma once

#include "state/gauge_state.h"

#include <cstdio>
#include <string_view>

namespace vostrel {

inline constexpr std::string_view RUNWAY_FILE_NAME = "\\vostrel\\prwydata.txt";
inline constexpr std::string_view NAVAID_FILE_NAME = "\\vostrel\\pnavdata.txt";

// `root` followed directly by `name`, in a buffer of the root's size. False,
// with `path` left empty, when the two and the terminator do not fit (a root
// that long names no file the readers can open) and when there is no root:
// the module could not take it, and `name` alone would be a file at the root
// of the current drive.
bool compose_data_path(const char (&root)[SIM_ROOT_PATH_SIZE], std::string_view name,
                       char (&path)[SIM_ROOT_PATH_SIZE]);

// A data file opened for reading its bytes as they are (line_reader.h applies
// text mode's rules to them); closed when it goes out of scope, so every path
// that opened it closes it.
class data_file {
public:
    explicit data_file(const char* windows_path) : file_(open_data_file(windows_path)) {}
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

} // namespace vostrel
