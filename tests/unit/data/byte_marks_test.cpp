// Both ways of marking a block's line feeds and finding its first Ctrl-Z
// against the bytes themselves, for every block size up to a few words and
// every position of the first Ctrl-Z.
#include "data/byte_marks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace vostrel;

namespace {

using marker = std::size_t (*)(const char*, std::size_t, mark_word*);

TEST(ByteMarks, FeedsAreMarkedUpToTheFirstCtrlZ) {
    ASSERT_TRUE(processor_has_sse2()) << "every x86-64 processor has SSE2";
    std::mt19937 random(11);
    for (const marker mark : {&mark_bytes_one_by_one, &mark_bytes_by_sse2, &mark_bytes}) {
        for (std::size_t size = 0; size <= 4 * MARK_BITS + 5; ++size) {
            for (std::size_t ctrl_z = 0; ctrl_z <= size; ++ctrl_z) {
                // Line feeds and near misses (9, 11, 25, 27) at random, then a
                // Ctrl-Z at `ctrl_z` (none when it is `size`) and more after it.
                std::string bytes(size, 'x');
                for (char& c : bytes)
                    c = "\n\t\v\x19\x1B\nab"[random() % 8];
                if (ctrl_z < size) bytes[ctrl_z] = 26;
                if (ctrl_z + 3 < size) bytes[ctrl_z + 3] = 26;

                std::vector<mark_word> feeds(mark_words(size) + 1, 0xDEADBEEF);
                ASSERT_EQ(mark(bytes.data(), size, feeds.data()), ctrl_z) << size;
                for (std::size_t at = 0; at < ctrl_z; ++at) {
                    const bool marked = (feeds[at / MARK_BITS] >> (at % MARK_BITS) & 1) != 0;
                    ASSERT_EQ(marked, bytes[at] == '\n') << size << " at " << at;
                }
                // Nothing is written past the words the block has.
                ASSERT_EQ(feeds[mark_words(size)], 0xDEADBEEF);
            }
        }
    }
}

} // namespace
