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

// The first line feed of the buffer in [from, to); `to` when there is none.
std::size_t line_reader::find_feed(std::size_t from, std::size_t to) const {
    if (from >= to) return to;
    std::size_t word = from / MARK_BITS;
    mark_word feeds = feeds_[word] & (~mark_word{0} << (from % MARK_BITS));
    for (;;) {
        if (feeds != 0)
            return std::min(MARK_BITS * word + static_cast<std::size_t>(std::countr_zero(feeds)),
                            to);
        if (MARK_BITS * ++word >= to) return to;
        feeds = feeds_[word];
    }
}

// The next `length` characters as a line; `consumed` bytes of the buffer
// held them.
std::string_view line_reader::take(std::size_t length, std::size_t consumed) {
    const std::string_view line(buffer_.get() + begin_, length);
    begin_ += consumed;
    return line;
}

bool line_reader::next(std::string_view& line) {
    for (;;) {
        char* const start = buffer_.get() + begin_;
        const std::size_t available = end_ - begin_;
        // A CR LF ending the 1499th byte still reads as the 1498th character.
        const std::size_t window = std::min(available, LINE_PIECE_MAX + 1);
        const std::size_t feed = find_feed(begin_, begin_ + window) - begin_;
        if (feed < window) {
            // Only the CR right before a line's LF pairs with it: every other
            // CR of the line is followed by something else and stays.
            if (feed > 0 && start[feed - 1] == '\r') {
                start[feed - 1] = '\n';
                line = take(feed, feed + 1);
                return true;
            }
            if (feed < LINE_PIECE_MAX) {
                line = take(feed + 1, feed + 1);
                return true;
            }
        }
        // No CR LF among the first 1499 bytes: the next 1498 are as read.
        if (available > LINE_PIECE_MAX) {
            line = take(LINE_PIECE_MAX, LINE_PIECE_MAX);
            return true;
        }
        if (!refill()) {
            // The last line without a line break, unless a read error cut it short.
            if (end_ == begin_ || failed_) return false;
            line = take(end_ - begin_, end_ - begin_);
            return true;
        }
    }
}

} // namespace vostrel
