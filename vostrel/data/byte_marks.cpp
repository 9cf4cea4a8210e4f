// The byte-at-a-time ways of byte_marks.h, and the choice of way for the
// processor at hand. The vector ways are in byte_marks_sse2.cpp and
// byte_marks_avx2.cpp.
#include "data/byte_marks.h"

#include <cpuid.h>

namespace vostrel {

namespace {

const bool use_sse2 = processor_has_sse2();
const bool use_avx2 = processor_has_avx2();

} // namespace

bool processor_has_sse2() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    return __get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0 && (edx & bit_SSE2) != 0;
}

bool processor_has_avx2() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) return false;
    if ((ecx & bit_OSXSAVE) == 0 || (ecx & bit_AVX) == 0) return false;
    // The system must keep the 256-bit registers across thread switches.
    unsigned enabled = 0, enabled_high = 0;
    __asm__("xgetbv" : "=a"(enabled), "=d"(enabled_high) : "c"(0));
    if ((enabled & 0x6) != 0x6) return false;
    return __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) != 0 && (ebx & bit_AVX2) != 0;
}

std::size_t mark_bytes_one_by_one(char* data, std::size_t size, mark_word* feeds, bool at_end) {
    for (std::size_t w = 0; w < mark_words(size); ++w) {
        feeds[w] = 0;
        for (std::size_t at = MARK_BITS * w; at < MARK_BITS * (w + 1) && at < size; ++at) {
            if (data[at] == CTRL_Z) return at;
            if (data[at] == CARRIAGE_RETURN && (at + 1 < size ? data[at + 1] != LINE_FEED : at_end))
                data[at] = LINE_FEED;
            if (data[at] == LINE_FEED) feeds[w] |= mark_word{1} << (at % MARK_BITS);
        }
    }
    return size;
}

bool look_at_head_group(const char* data, std::size_t from, std::size_t group, std::size_t size,
                        char folded_head, head_search& found) {
    const std::size_t end = group + HEAD_GROUP < size ? group + HEAD_GROUP : size;
    bool feed = false;
    for (std::size_t at = group; at < end; ++at) {
        if (data[at] == CTRL_Z) {
            found = {head_search::stop::unsure, group};
            return true;
        }
        const bool after_end =
            at > from && (data[at - 1] == LINE_FEED || data[at - 1] == CARRIAGE_RETURN);
        if (after_end && folded(data[at]) == folded_head) {
            found = {head_search::stop::head, at};
            return true;
        }
        feed = feed || data[at] == LINE_FEED || data[at] == CARRIAGE_RETURN;
    }
    if (end - group < HEAD_GROUP || feed) return false;
    found = {head_search::stop::unsure, group};
    return true;
}

head_search find_head_one_by_one(const char* data, std::size_t from, std::size_t size,
                                 char folded_head) {
    head_search found{};
    for (std::size_t group = from; group < size; group += HEAD_GROUP)
        if (look_at_head_group(data, from, group, size, folded_head, found)) return found;
    return {head_search::stop::end, size};
}

head_search find_head(const char* data, std::size_t from, std::size_t size, char folded_head) {
    if (use_avx2) return find_head_by_avx2(data, from, size, folded_head);
    return use_sse2 ? find_head_by_sse2(data, from, size, folded_head)
                    : find_head_one_by_one(data, from, size, folded_head);
}

std::size_t mark_bytes(char* data, std::size_t size, mark_word* feeds, bool at_end) {
    return use_sse2 ? mark_bytes_by_sse2(data, size, feeds, at_end)
                    : mark_bytes_one_by_one(data, size, feeds, at_end);
}

} // namespace vostrel
