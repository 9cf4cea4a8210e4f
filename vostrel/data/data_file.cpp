#include "data/data_file.h"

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

line_reader::line_reader(FILE* file) : file_(file), buffer_(new char[BUFFER_SIZE]) {}

// Moves what is left to the front and reads as much as fits behind it.
bool line_reader::refill() {
    if (at_end_) return false;
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    const std::size_t wanted = BUFFER_SIZE - end_;
    const std::size_t got = std::fread(buffer_.get() + end_, 1, wanted, file_);
    end_ += got;
    if (got < wanted) {
        at_end_ = true;
        failed_ = std::ferror(file_) != 0;
    }
    return got > 0;
}

bool line_reader::next(std::string_view& line) {
    for (;;) {
        const char* start = buffer_.get() + begin_;
        const std::size_t available = end_ - begin_;
        const std::size_t window = available < LINE_PIECE_MAX ? available : LINE_PIECE_MAX;
        if (const void* feed = std::memchr(start, '\n', window)) {
            const auto length =
                static_cast<std::size_t>(static_cast<const char*>(feed) - start) + 1;
            line = {start, length};
            begin_ += length;
            return true;
        }
        if (available >= LINE_PIECE_MAX) {
            line = {start, LINE_PIECE_MAX};
            begin_ += LINE_PIECE_MAX;
            return true;
        }
        if (!refill()) {
            // The last line without a line break, unless a read error cut it short.
            if (end_ == begin_ || failed_) return false;
            line = {buffer_.get() + begin_, end_ - begin_};
            begin_ = end_;
            return true;
        }
    }
}

} // namespace vostrel
