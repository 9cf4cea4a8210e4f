// Both ways of marking a block's line ends (lone CRs made line feeds) and
// finding its first Ctrl-Z against the bytes themselves, for every block size
// up to a few words and every position of the first Ctrl-Z.
#include "data/byte_marks.h"
#include "search_samples.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace vostrel;

namespace {

using marker = std::size_t (*)(char*, std::size_t, mark_word*, bool);

// Every way against the bytes themselves: up to the first Ctrl-Z, a line
// feed is marked, a CR not followed by a line feed (the last byte's only at
// the file's end) is made a line feed and marked, nothing else changes.
TEST(ByteMarks, LineEndsAreMarkedAndLoneCarriageReturnsMadeLineFeedsUpToTheFirstCtrlZ) {
    ASSERT_TRUE(processor_has_sse2()) << "every x86-64 processor has SSE2";
    std::mt19937 random(11);
    for (const marker mark : {&mark_bytes_one_by_one, &mark_bytes_by_sse2, &mark_bytes}) {
        for (std::size_t size = 0; size <= 4 * MARK_BITS + 5; ++size) {
            for (std::size_t ctrl_z = 0; ctrl_z <= size; ++ctrl_z) {
                for (bool at_end : {false, true}) {
                    // Line feeds, CRs and near misses (9, 11, 12, 25, 27) at
                    // random, then a Ctrl-Z at `ctrl_z` (none when it is
                    // `size`) and more after it.
                    std::string bytes(size, 'x');
                    for (char& c : bytes)
                        c = "\n\r\r\t\v\f\x19\x1B\nab"[random() % 11];
                    if (ctrl_z < size) bytes[ctrl_z] = 26;
                    if (ctrl_z + 3 < size) bytes[ctrl_z + 3] = 26;
                    std::string expected = bytes;
                    for (std::size_t at = 0; at < ctrl_z; ++at)
                        if (bytes[at] == '\r' && (at + 1 < size ? bytes[at + 1] != '\n' : at_end))
                            expected[at] = '\n';

                    std::vector<mark_word> feeds(mark_words(size) + 1, 0xDEADBEEF);
                    ASSERT_EQ(mark(bytes.data(), size, feeds.data(), at_end), ctrl_z) << size;
                    ASSERT_EQ(bytes.substr(0, ctrl_z), expected.substr(0, ctrl_z))
                        << size << " " << at_end;
                    for (std::size_t at = 0; at < ctrl_z; ++at) {
                        const bool marked = (feeds[at / MARK_BITS] >> (at % MARK_BITS) & 1) != 0;
                        ASSERT_EQ(marked, expected[at] == '\n') << size << " at " << at;
                    }
                    // Nothing is written past the words the block has.
                    ASSERT_EQ(feeds[mark_words(size)], 0xDEADBEEF);
                }
            }
        }
    }
}

struct head_case {
    std::string bytes;
    std::size_t from;
    head_search::stop reason;
    std::size_t at;
};

TEST(ByteMarks, HeadSearchStopsAtTheFirstWantedLineStartOrWhereALineMayBeCut) {
    using stop = head_search::stop;
    const std::string group_of_x(HEAD_GROUP, 'x');
    const head_case cases[] = {
        {"xx\nKa\nk", 0, stop::head, 3},
        // A CR followed by the head is a lone one: its line starts there.
        {"xx\rKa", 0, stop::head, 3},
        {"xx\r\nKa", 0, stop::head, 4},
        // A group whose only line end is a CR is no unsure one.
        {group_of_x.substr(1) + "\r" + group_of_x.substr(1) + "\rK", 0, stop::head, 2 * HEAD_GROUP},
        {"xx\nka", 0, stop::head, 3},
        // The first byte starts a line but is not a later start.
        {"Kx\nyK\nk", 0, stop::head, 6},
        {"\nKx", 1, stop::end, 3},
        {"xx\nyy\n", 0, stop::end, 6},
        {"x\x1A\nK", 0, stop::unsure, 0},
        {"\nK\x1A", 0, stop::head, 1},
        {group_of_x + "\nK", 0, stop::unsure, 0},
        {"\n" + group_of_x + group_of_x + "\nK", 0, stop::unsure, HEAD_GROUP},
        {"\n" + group_of_x + group_of_x + "\nK", 1, stop::unsure, 1},
        // A last group that is not whole needs no line feed.
        {"\n" + group_of_x.substr(2), 0, stop::end, HEAD_GROUP - 1},
        {group_of_x + "\n" + group_of_x.substr(1) + group_of_x + "\nK", HEAD_GROUP, stop::unsure,
         2 * HEAD_GROUP},
    };
    for (const head_search_way find : head_search_ways()) {
        for (const head_case& c : cases) {
            const head_search found = find(c.bytes.data(), c.from, c.bytes.size(), folded('K'));
            EXPECT_EQ(found.reason, c.reason) << c.bytes.substr(0, 8) << " from " << c.from;
            EXPECT_EQ(found.at, c.at) << c.bytes.substr(0, 8) << " from " << c.from;
        }
    }
}

TEST(ByteMarks, EveryWayOfTheHeadSearchAgreesOnEveryBlock) {
    EXPECT_EQ(first_block_the_ways_differ_on(3000), NO_BLOCK);
}

} // namespace
