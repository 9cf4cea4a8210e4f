// Reading a data file line by line, with text mode's rules applied the same
// in every build.
#pragma once

#include "data/byte_marks.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string_view>

namespace vostrel {

// The most characters one read of a line takes: its buffer holds 1499 with
// the terminator. A longer line is seen as several lines.
inline constexpr std::size_t LINE_PIECE_MAX = 1498;
// Where find_head sees a line feed or a CR in every group, no line is longer
// than 2 * HEAD_GROUP - 1 bytes, so each ends at its line end as a piece of
// its own.
static_assert(2 * HEAD_GROUP - 1 < LINE_PIECE_MAX);

// The lines of a file as successive reads of at most LINE_PIECE_MAX
// characters of a file opened as text hand them out: up to and including the
// line break, the next LINE_PIECE_MAX characters of a longer line, or the rest
// of a last line without a line break. Text mode's rules are applied here, the
// same in every build: CR LF reads as LF (before a line is cut into pieces),
// and Ctrl-Z (26) ends the file. Beyond text mode, a lone CR ends a line as LF
// does (it reads as LF), and a UTF-8 byte-order mark at the start of the file
// is passed over, as editors write both. Every other byte counts, a zero byte
// too. A read error ends the file, and the line it cut short is not seen.
class line_reader {
public:
    // Every read asks for a multiple of this many bytes: the Windows runtime
    // reads those straight into the buffer, but the rest of a read through
    // its own stream buffer of this size, one more call and copy each time.
    static constexpr std::size_t READ_UNIT = 4096;
    static_assert(LINE_PIECE_MAX + 1 <= READ_UNIT, "what is left of a block fits in a unit");
    // Reads of 64 KiB, behind what is left of a line (less than a unit).
    static constexpr std::size_t BUFFER_SIZE = 64 * 1024 + READ_UNIT;

    explicit line_reader(FILE* file);

    // The next line, valid until the next call; false at the end.
    bool next(std::string_view& line);

    // The next line next() would hand out that names `ident` (data_line.h);
    // false when none is left. The lines before it are passed over without
    // being cut where that gives the same lines.
    bool next_named(std::string_view ident, std::string_view& line);

    // Whether a read error ended the file (not its end or a Ctrl-Z).
    bool failed() const { return failed_; }

private:
    // Passes over lines that do not name `ident` without cutting them: it
    // jumps from one line start whose first byte may begin the identifier to
    // the next, and stops before the first line that may name it or at the
    // end. Where a line may be longer than a piece, or the file may end at a
    // Ctrl-Z, it stops before the line where that may be, for next() to cut.
    void skip_to_named(std::string_view ident);
    bool refill();
    void mark();
    bool may_name(std::size_t at, std::string_view ident) const;
    std::size_t after_last_feed(std::size_t before) const;
    std::size_t find_feed(std::size_t from, std::size_t to) const;
    std::string_view take(std::size_t length, std::size_t consumed);

    FILE* file_;
    // Bytes of the file as read, CR LF still in them; lines are cut and
    // translated in place.
    std::unique_ptr<char[]> buffer_;
    // Where the buffer holds line feeds (byte_marks.h), once marked_: a
    // buffer is marked when next() first cuts a line of it, so one that
    // skip_to_named passes over whole is never marked.
    std::unique_ptr<mark_word[]> feeds_;
    bool marked_ = true;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    // Nothing more comes from the file: its end, a Ctrl-Z or a read error.
    bool at_end_ = false;
    bool failed_ = false;
    // No read has been made yet: the first may begin with a byte-order mark.
    bool at_start_ = true;
};

// Defined here so that the readers' loops, which call next() once a line,
// inline it.

// The first line feed of the buffer in [from, to); `to` when there is none.
inline std::size_t line_reader::find_feed(std::size_t from, std::size_t to) const {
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
inline std::string_view line_reader::take(std::size_t length, std::size_t consumed) {
    const std::string_view line(buffer_.get() + begin_, length);
    begin_ += consumed;
    return line;
}

inline bool line_reader::next(std::string_view& line) {
    for (;;) {
        if (!marked_) mark();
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
            // The file's end is known now: a lone CR that ends it is a line end.
            if (!marked_) mark();
            // The last line without a line break, unless a read error cut it short.
            if (end_ == begin_ || failed_) return false;
            line = take(end_ - begin_, end_ - begin_);
            return true;
        }
    }
}

} // namespace vostrel
