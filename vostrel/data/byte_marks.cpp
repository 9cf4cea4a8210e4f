#include "data/byte_marks.h"

#include <cpuid.h>
#include <emmintrin.h>

#include <bit>
#include <optional>

namespace vostrel {

namespace {

constexpr char LINE_FEED = '\n';
constexpr char CTRL_Z = 26;

const bool use_sse2 = processor_has_sse2();

// The bytes of 32 in a row, given as two halves, that equal the byte of `c`,
// as a mark word. The Windows build targets processors without SSE2 as well,
// so the functions that use it are compiled for it and called only where the
// processor has it.
__attribute__((target("sse2"))) mark_word equal_bytes(__m128i low, __m128i high, __m128i c) {
    return static_cast<mark_word>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, c))) |
           static_cast<mark_word>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, c))) << 16;
}

// The group of find_head at `group`, a byte at a time; nothing when the look
// goes on behind it.
std::optional<head_search> look_at_group(const char* data, std::size_t from, std::size_t group,
                                         std::size_t size, char folded_head) {
    const std::size_t end = group + HEAD_GROUP < size ? group + HEAD_GROUP : size;
    bool feed = false;
    for (std::size_t at = group; at < end; ++at) {
        if (data[at] == CTRL_Z) return head_search{head_search::stop::unsure, group};
        if (at > from && data[at - 1] == LINE_FEED && folded(data[at]) == folded_head)
            return head_search{head_search::stop::head, at};
        feed = feed || data[at] == LINE_FEED;
    }
    if (end - group == HEAD_GROUP && !feed) return head_search{head_search::stop::unsure, group};
    return std::nullopt;
}

} // namespace

bool processor_has_sse2() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    return __get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0 && (edx & bit_SSE2) != 0;
}

std::size_t mark_bytes_one_by_one(const char* data, std::size_t size, mark_word* feeds) {
    for (std::size_t w = 0; w < mark_words(size); ++w) {
        feeds[w] = 0;
        for (std::size_t at = MARK_BITS * w; at < MARK_BITS * (w + 1) && at < size; ++at) {
            if (data[at] == CTRL_Z) return at;
            if (data[at] == LINE_FEED) feeds[w] |= mark_word{1} << (at % MARK_BITS);
        }
    }
    return size;
}

__attribute__((target("sse2"))) std::size_t mark_bytes_by_sse2(const char* data, std::size_t size,
                                                               mark_word* feeds) {
    static_assert(MARK_BITS == 32, "a word marks two blocks of sixteen bytes");
    const __m128i feed = _mm_set1_epi8(LINE_FEED);
    const __m128i ctrl_z = _mm_set1_epi8(CTRL_Z);
    const std::size_t whole_words = size / MARK_BITS;
    for (std::size_t w = 0; w < whole_words; ++w) {
        const auto* at = reinterpret_cast<const __m128i*>(data + MARK_BITS * w);
        const __m128i low = _mm_loadu_si128(at);
        const __m128i high = _mm_loadu_si128(at + 1);
        feeds[w] = equal_bytes(low, high, feed);
        const mark_word ctrl_zs = equal_bytes(low, high, ctrl_z);
        if (ctrl_zs != 0)
            return MARK_BITS * w + static_cast<std::size_t>(std::countr_zero(ctrl_zs));
    }
    const std::size_t done = MARK_BITS * whole_words;
    return done + mark_bytes_one_by_one(data + done, size - done, feeds + whole_words);
}

head_search find_head_one_by_one(const char* data, std::size_t from, std::size_t size,
                                 char folded_head) {
    for (std::size_t group = from; group < size; group += HEAD_GROUP)
        if (const auto found = look_at_group(data, from, group, size, folded_head)) return *found;
    return {head_search::stop::end, size};
}

// Whole groups 32 bytes at a time: a wanted start is a line feed's bit moved
// on by one, carried from word to word, where a folded byte is the head. A
// group with a start or a Ctrl-Z is looked at again a byte at a time, which
// tells which comes first; so is the last group, whole or not.
__attribute__((target("sse2"))) head_search find_head_by_sse2(const char* data, std::size_t from,
                                                              std::size_t size, char folded_head) {
    const __m128i feed = _mm_set1_epi8(LINE_FEED);
    const __m128i ctrl_z = _mm_set1_epi8(CTRL_Z);
    const __m128i head = _mm_set1_epi8(folded_head);
    const __m128i fold = _mm_set1_epi8(0x20);
    // The first byte is a line start but not a later one.
    mark_word carry = 0;
    std::size_t group = from;
    for (; group + HEAD_GROUP <= size; group += HEAD_GROUP) {
        mark_word group_feeds = 0;
        mark_word starts = 0;
        __m128i ctrl_zs = _mm_setzero_si128();
        for (std::size_t at = group; at < group + HEAD_GROUP && starts == 0; at += MARK_BITS) {
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
            const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 16));
            const mark_word feeds = equal_bytes(low, high, feed);
            const mark_word heads =
                equal_bytes(_mm_or_si128(low, fold), _mm_or_si128(high, fold), head);
            ctrl_zs = _mm_or_si128(
                ctrl_zs, _mm_or_si128(_mm_cmpeq_epi8(low, ctrl_z), _mm_cmpeq_epi8(high, ctrl_z)));
            starts = (feeds << 1 | carry) & heads;
            carry = feeds >> (MARK_BITS - 1);
            group_feeds |= feeds;
        }
        if (starts != 0 || _mm_movemask_epi8(ctrl_zs) != 0)
            if (const auto found = look_at_group(data, from, group, size, folded_head))
                return *found;
        if (group_feeds == 0) return {head_search::stop::unsure, group};
    }
    if (group < size)
        if (const auto found = look_at_group(data, from, group, size, folded_head)) return *found;
    return {head_search::stop::end, size};
}

head_search find_head(const char* data, std::size_t from, std::size_t size, char folded_head) {
    return use_sse2 ? find_head_by_sse2(data, from, size, folded_head)
                    : find_head_one_by_one(data, from, size, folded_head);
}

std::size_t mark_bytes(const char* data, std::size_t size, mark_word* feeds) {
    return use_sse2 ? mark_bytes_by_sse2(data, size, feeds)
                    : mark_bytes_one_by_one(data, size, feeds);
}

} // namespace vostrel
