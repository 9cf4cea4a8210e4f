// The SSE2 ways of byte_marks.h; this file is compiled with SSE2 enabled
// (vector_look.h says what that asks of it).
#include "data/byte_marks.h"
#include "data/vector_look.h"

#include <emmintrin.h>

namespace vostrel {

namespace {

// 32 bytes as two halves of sixteen.
struct sse2_lanes {
    struct vector {
        __m128i low, high;
    };
    static vector splat(char c) { return {_mm_set1_epi8(c), _mm_set1_epi8(c)}; }
    static vector load(const char* at) {
        return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)),
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16))};
    }
    static vector compare(vector bytes, vector c) {
        return {_mm_cmpeq_epi8(bytes.low, c.low), _mm_cmpeq_epi8(bytes.high, c.high)};
    }
    static vector either(vector a, vector b) {
        return {_mm_or_si128(a.low, b.low), _mm_or_si128(a.high, b.high)};
    }
    static mark_word equal(vector bytes, vector c) {
        const vector equal = compare(bytes, c);
        return static_cast<mark_word>(_mm_movemask_epi8(equal.low)) |
               static_cast<mark_word>(_mm_movemask_epi8(equal.high)) << 16;
    }
    static bool any(vector v) { return _mm_movemask_epi8(_mm_or_si128(v.low, v.high)) != 0; }
};

} // namespace

// The words whose next byte is in the block, 32 bytes at a time: a CR whose
// next byte is no line feed becomes one and is marked with the line feeds;
// the last word, whose next byte is not known, a byte at a time.
std::size_t mark_bytes_by_sse2(char* data, std::size_t size, mark_word* feeds, bool at_end) {
    const sse2_lanes::vector feed = sse2_lanes::splat(LINE_FEED);
    const sse2_lanes::vector carriage_return = sse2_lanes::splat(CARRIAGE_RETURN);
    const sse2_lanes::vector ctrl_z = sse2_lanes::splat(CTRL_Z);
    const std::size_t words_followed = size == 0 ? 0 : (size - 1) / MARK_BITS;
    for (std::size_t w = 0; w < words_followed; ++w) {
        char* const at = data + MARK_BITS * w;
        const sse2_lanes::vector bytes = sse2_lanes::load(at);
        const mark_word line_feeds = sse2_lanes::equal(bytes, feed);
        const mark_word next_is_feed = sse2_lanes::equal(sse2_lanes::load(at + 1), feed);
        const mark_word lone = sse2_lanes::equal(bytes, carriage_return) & ~next_is_feed;
        for (mark_word each = lone; each != 0; each &= each - 1)
            at[__builtin_ctz(each)] = LINE_FEED;
        feeds[w] = line_feeds | lone;
        const mark_word ctrl_zs = sse2_lanes::equal(bytes, ctrl_z);
        if (ctrl_zs != 0) return MARK_BITS * w + static_cast<std::size_t>(__builtin_ctz(ctrl_zs));
    }
    const std::size_t done = MARK_BITS * words_followed;
    return done + mark_bytes_one_by_one(data + done, size - done, feeds + words_followed, at_end);
}

head_search find_head_by_sse2(const char* data, std::size_t from, std::size_t size,
                              char folded_head) {
    return find_head_with<sse2_lanes>(data, from, size, folded_head);
}

} // namespace vostrel
