// The AVX2 way of find_head; this file is compiled with AVX2 enabled
// (vector_look.h says what that asks of it).
#include "data/byte_marks.h"
#include "data/vector_look.h"

#include <immintrin.h>

namespace vostrel {

namespace {

struct avx2_lanes {
    using vector = __m256i;
    static vector splat(char c) { return _mm256_set1_epi8(c); }
    static vector load(const char* at) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    }
    static vector compare(vector bytes, vector c) { return _mm256_cmpeq_epi8(bytes, c); }
    static vector either(vector a, vector b) { return _mm256_or_si256(a, b); }
    static mark_word equal(vector bytes, vector c) {
        return static_cast<mark_word>(_mm256_movemask_epi8(compare(bytes, c)));
    }
    static bool any(vector v) { return _mm256_movemask_epi8(v) != 0; }
};

} // namespace

head_search find_head_by_avx2(const char* data, std::size_t from, std::size_t size,
                              char folded_head) {
    return find_head_with<avx2_lanes>(data, from, size, folded_head);
}

} // namespace vostrel
