// One look at every byte of a block of a data file: where its line feeds are,
// as a bit map, and where its first Ctrl-Z is. Sixteen bytes at a time where
// the processor has SSE2, a byte at a time where it has not; the C runtime's
// memchr is not used, as some runtimes search a byte at a time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vostrel {

inline constexpr std::size_t MARK_BITS = 32;
using mark_word = std::uint32_t;

// The words mark_bytes fills for a block of `size` bytes.
constexpr std::size_t mark_words(std::size_t size) {
    return (size + MARK_BITS - 1) / MARK_BITS;
}

// Returns the index of the block's first Ctrl-Z (26), or `size` when it has
// none, and marks its line feeds up to there: bit i of feeds[w] is set when
// data[MARK_BITS * w + i] is a line feed, for every word up to the one that
// holds the Ctrl-Z (all mark_words(size) words when there is none). Words
// after that one are left as they were.
std::size_t mark_bytes(const char* data, std::size_t size, mark_word* feeds);

// The two ways mark_bytes looks, each giving its whole result.
std::size_t mark_bytes_one_by_one(const char* data, std::size_t size, mark_word* feeds);
std::size_t mark_bytes_by_sse2(const char* data, std::size_t size, mark_word* feeds);
bool processor_has_sse2();

} // namespace vostrel
