#include "data/byte_marks.h"

#include <cpuid.h>
#include <emmintrin.h>

#include <bit>

namespace vostrel {

namespace {

constexpr char LINE_FEED = '\n';
constexpr char CTRL_Z = 26;

const bool use_sse2 = processor_has_sse2();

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

// The Windows build targets processors without SSE2 as well, so this one
// function is compiled for it and called only where the processor has it.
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
        feeds[w] = static_cast<mark_word>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, feed))) |
                   static_cast<mark_word>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, feed))) << 16;
        const auto ctrl_zs =
            static_cast<mark_word>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, ctrl_z))) |
            static_cast<mark_word>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, ctrl_z))) << 16;
        if (ctrl_zs != 0)
            return MARK_BITS * w + static_cast<std::size_t>(std::countr_zero(ctrl_zs));
    }
    const std::size_t done = MARK_BITS * whole_words;
    return done + mark_bytes_one_by_one(data + done, size - done, feeds + whole_words);
}

std::size_t mark_bytes(const char* data, std::size_t size, mark_word* feeds) {
    return use_sse2 ? mark_bytes_by_sse2(data, size, feeds)
                    : mark_bytes_one_by_one(data, size, feeds);
}

} // namespace vostrel
