#include "data/data_file.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vostrel {

bool compose_data_path(const char (&root)[SIM_ROOT_PATH_SIZE], std::string_view name,
                       char (&path)[SIM_ROOT_PATH_SIZE]) {
    path[0] = '\0';
    const std::size_t root_length = strnlen(root, SIM_ROOT_PATH_SIZE);
    if (root_length + name.size() + 1 > SIM_ROOT_PATH_SIZE) return false;
    std::memcpy(path, root, root_length);
    std::memcpy(path + root_length, name.data(), name.size());
    path[root_length + name.size()] = '\0';
    return true;
}

line_reader::line_reader(FILE* file)
    : file_(file), buffer_(new char[BUFFER_SIZE]),
      feeds_(new mark_word[mark_words(BUFFER_SIZE)]()) {}

// Moves what is left to the front, reads as much as fits behind it and marks
// the line feeds of the whole; a Ctrl-Z in what came ends the file there.
bool line_reader::refill() {
    if (at_end_) return false;
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    const std::size_t wanted = BUFFER_SIZE - end_;
    const std::size_t got = std::fread(buffer_.get() + end_, 1, wanted, file_);
    if (got < wanted) {
        at_end_ = true;
        failed_ = std::ferror(file_) != 0;
    }
    // What was left holds no Ctrl-Z: the file would have ended there.
    const std::size_t size = end_ + got;
    const std::size_t ctrl_z = mark_bytes(buffer_.get(), size, feeds_.get());
    if (ctrl_z < size) {
        // The file ends cleanly there, whatever came after it.
        at_end_ = true;
        failed_ = false;
    }
    const bool more = ctrl_z > end_;
    end_ = ctrl_z;
    return more;
}

} // namespace vostrel
