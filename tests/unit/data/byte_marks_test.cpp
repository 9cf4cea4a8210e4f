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

using head_finder = head_search (*)(const char*, std::size_t, std::size_t, char);

// Every way of the head search this processor can run.
std::vector<head_finder> head_finders() {
    std::vector<head_finder> finders{&find_head_one_by_one, &find_head_by_sse2, &find_head};
    if (processor_has_avx2()) finders.push_back(&find_head_by_avx2);
    return finders;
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
    for (const head_finder find : head_finders()) {
        for (const head_case& c : cases) {
            const head_search found = find(c.bytes.data(), c.from, c.bytes.size(), folded('K'));
            EXPECT_EQ(found.reason, c.reason) << c.bytes.substr(0, 8) << " from " << c.from;
            EXPECT_EQ(found.at, c.at) << c.bytes.substr(0, 8) << " from " << c.from;
        }
    }
}

TEST(ByteMarks, EveryWayOfTheHeadSearchAgreesOnEveryBlock) {
    std::mt19937 random(17);
    for (int block = 0; block < 3000; ++block) {
        // Line feeds rare enough that some groups hold none; in one block of
        // three a Ctrl-Z or two.
        std::string bytes(random() % (5 * HEAD_GROUP), 'x');
        for (char& c : bytes) {
            const unsigned pick = random() % 1000;
            c = pick < 17 ? '\n' : pick < 57 ? 'k' : pick < 77 ? 'K' : 'x';
        }
        if (block % 3 == 0 && !bytes.empty()) bytes[random() % bytes.size()] = '\x1A';
        const std::size_t from = bytes.empty() ? 0 : random() % bytes.size();
        const head_search one = find_head_one_by_one(bytes.data(), from, bytes.size(), folded('K'));
        for (const head_finder find : head_finders()) {
            const head_search other = find(bytes.data(), from, bytes.size(), folded('K'));
            ASSERT_EQ(one.reason, other.reason) << "block " << block;
            ASSERT_EQ(one.at, other.at) << "block " << block;
        }
    }
}

} // namespace
