// One look at every byte of a block of a data file: where its line ends are,
// as a bit map (lone CRs made line feeds), and where its first Ctrl-Z is; or where the next line
// start is that may begin an identifier. 32 bytes at a time where the processor has SSE2 or AVX2, a
// byte at a time where it has neither; the C runtime's memchr is not used, as some runtimes search
// a byte at a time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vostrel {

inline constexpr std::size_t MARK_BITS = 32;
using mark_word = std::uint32_t;

inline constexpr char LINE_FEED = '\n';
inline constexpr char CARRIAGE_RETURN = '\r';
inline constexpr char CTRL_Z = 26;

// The words mark_bytes fills for a block of `size` bytes.
constexpr std::size_t mark_words(std::size_t size) {
    return (size + MARK_BITS - 1) / MARK_BITS;
}

// Returns the index of the block's first Ctrl-Z (26), or `size` when it has
// none, and marks its line ends up to there: bit i of feeds[w] is set when
// data[MARK_BITS * w + i] ends a line, for every word up to the one that
// holds the Ctrl-Z (all mark_words(size) words when there is none). Words
// after that one are left as they were. A line ends at a line feed and at a
// lone CR (one not followed by a line feed: an editor's "Macintosh" line
// ends), which is made a line feed in place, so that lines read as LF lines.
// The byte after the block is not known: a CR at data[size - 1] is left
// unmarked, as it is, unless `at_end` says that the file ends with it.
std::size_t mark_bytes(char* data, std::size_t size, mark_word* feeds, bool at_end);

// A byte with bit 5 set: a to z for A to Z. A byte whose upper case is an
// identifier's character, folded, equals that character folded.
constexpr char folded(char c) {
    return static_cast<char>(c | 0x20);
}

// find_head looks at a block in groups of this many bytes from where it
// starts. Where every whole group holds a line feed or a CR, no run of bytes
// without one is longer than 2 * HEAD_GROUP - 2, and no line (a CR LF ends
// one a byte after its CR) longer than 2 * HEAD_GROUP - 1.
inline constexpr std::size_t HEAD_GROUP = 512;

// Where find_head stopped and why.
struct head_search {
    enum class stop {
        head,   // `at` is the first line start whose byte, folded, is the wanted one
        unsure, // `at` starts the first group with a Ctrl-Z or, whole, without a line end
        end,    // none up to the block's end, `at`
    };
    stop reason;
    std::size_t at;
};

// Looks in data[from, size), where `from` starts a line, for the first later
// line start (a byte after a line feed or a CR) whose byte, folded, is
// `folded_head`, in groups of HEAD_GROUP bytes counted from `from`: a CR
// followed by the head is a lone one, so its line starts there whether or
// not mark_bytes has made it a line feed yet. It stops unsure at a group that
// holds a Ctrl-Z before such a start, or that is whole and holds neither line
// feed nor CR: a line there may be cut into pieces, or the file may end.
head_search find_head(const char* data, std::size_t from, std::size_t size, char folded_head);

// The ways mark_bytes and find_head look, each giving its whole result.
std::size_t mark_bytes_one_by_one(char* data, std::size_t size, mark_word* feeds, bool at_end);
std::size_t mark_bytes_by_sse2(char* data, std::size_t size, mark_word* feeds, bool at_end);
head_search find_head_one_by_one(const char* data, std::size_t from, std::size_t size,
                                 char folded_head);
head_search find_head_by_sse2(const char* data, std::size_t from, std::size_t size,
                              char folded_head);
head_search find_head_by_avx2(const char* data, std::size_t from, std::size_t size,
                              char folded_head);
bool processor_has_sse2();
bool processor_has_avx2();

// find_head's look at the group that starts at `group`, a byte at a time:
// true, with `found` set, when the search stops in it.
bool look_at_head_group(const char* data, std::size_t from, std::size_t group, std::size_t size,
                        char folded_head, head_search& found);

} // namespace vostrel
