#include "data/line_reader.h"

#include "data/data_line.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace vostrel {

namespace {

constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";

} // namespace

line_reader::line_reader(FILE* file)
    : file_(file), buffer_(new char[BUFFER_SIZE]),
      feeds_(new mark_word[mark_words(BUFFER_SIZE)]()) {}

// Moves what is left to the front and reads as much as fits behind it, in
// whole read units; false when nothing came.
bool line_reader::refill() {
    if (at_end_) return false;
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    // What is left is shorter than a piece, so a whole 64 KiB fits behind it.
    const std::size_t wanted = (BUFFER_SIZE - end_) / READ_UNIT * READ_UNIT;
    const std::size_t got = std::fread(buffer_.get() + end_, 1, wanted, file_);
    if (got < wanted) {
        at_end_ = true;
        failed_ = std::ferror(file_) != 0;
    }
    end_ += got;
    if (at_start_) {
        at_start_ = false;
        if (std::string_view(buffer_.get(), end_).starts_with(UTF8_BYTE_ORDER_MARK))
            begin_ = UTF8_BYTE_ORDER_MARK.size();
    }
    marked_ = false;
    return got > 0;
}

// Marks the line feeds of the whole buffer; a Ctrl-Z ends the file there. What
// was left from the buffer before holds none: the file would have ended there.
void line_reader::mark() {
    marked_ = true;
    const std::size_t ctrl_z = mark_bytes(buffer_.get(), end_, feeds_.get(), at_end_);
    if (ctrl_z < end_) {
        // The file ends cleanly there, whatever came after it.
        at_end_ = true;
        failed_ = false;
        end_ = ctrl_z;
    }
}

// False only where the bytes at `at`, a line start, show that the line does
// not name `ident`: the identifier's characters and a blank after them lie in
// the first piece of the line, where only a CR before the line feed reads
// otherwise, and both are blanks; a Ctrl-Z among them shows a mismatch, and
// next() sees the file end there. A line whose identifier may run past the
// buffer's end is left to next().
bool line_reader::may_name(std::size_t at, std::string_view ident) const {
    if (end_ - at <= ident.size() || ident.size() >= LINE_PIECE_MAX) return true;
    return line_names(std::string_view(buffer_.get() + at, ident.size() + 1), ident);
}

// The line start after the last line feed in [begin_, before); begin_ when
// there is none.
std::size_t line_reader::after_last_feed(std::size_t before) const {
    for (std::size_t at = before; at > begin_; --at)
        if (buffer_[at - 1] == '\n') return at;
    return begin_;
}

bool line_reader::next_named(std::string_view ident, std::string_view& line) {
    for (;;) {
        skip_to_named(ident);
        if (!next(line)) return false;
        if (line_names(line, ident)) return true;
    }
}

void line_reader::skip_to_named(std::string_view ident) {
    if (ident.empty()) return;
    for (;;) {
        if (begin_ == end_ && !refill()) return;
        if (may_name(begin_, ident)) return;
        const head_search found = find_head(buffer_.get(), begin_, end_, folded(ident.front()));
        switch (found.reason) {
        case head_search::stop::head:
            begin_ = found.at;
            break;
        case head_search::stop::unsure:
            begin_ = after_last_feed(found.at);
            return;
        case head_search::stop::end:
            // The buffer's last line, unfinished or the file's last, is read
            // on behind it or left to next() at the end.
            begin_ = after_last_feed(end_);
            if (!refill()) return;
            break;
        }
    }
}

} // namespace vostrel
