// Random bytes for the runway search's tests, native and under Wine: blocks
// for the look for line starts, and files for the search as a whole.
#pragma once

#include "data/byte_marks.h"

#include <cstddef>
#include <random>
#include <string>
#include <vector>

using head_search_way = vostrel::head_search (*)(const char*, std::size_t, std::size_t, char);

// Every way of the look for line starts this processor can run, the chosen
// one last.
inline std::vector<head_search_way> head_search_ways() {
    std::vector<head_search_way> ways{&vostrel::find_head_one_by_one, &vostrel::find_head_by_sse2};
    if (vostrel::processor_has_avx2()) ways.push_back(&vostrel::find_head_by_avx2);
    ways.push_back(&vostrel::find_head);
    return ways;
}

// A block of up to `longest` bytes: line feeds rare enough that some groups
// of the look hold none, starts of either case of K, and in one block of
// three a Ctrl-Z.
inline std::string random_head_block(std::mt19937& random, std::size_t longest, int block) {
    std::string bytes(random() % longest, 'x');
    for (char& c : bytes) {
        const unsigned pick = random() % 1000;
        c = pick < 17 ? '\n' : pick < 57 ? 'k' : pick < 77 ? 'K' : 'x';
    }
    if (block % 3 == 0 && !bytes.empty()) bytes[random() % bytes.size()] = '\x1A';
    return bytes;
}

// A file of up to `longest` bytes of short lines with, now and then, a line
// longer than a piece, a Ctrl-Z, lone CRs and lines of identifiers made of
// K, X and 1 in either case.
inline std::string random_search_file(std::mt19937& random, std::size_t longest) {
    const char* const line_ends[] = {"\n", "\r\n", "\r", ""};
    std::string bytes;
    const std::size_t size = random() % longest;
    while (bytes.size() < size) {
        const std::size_t length = random() % 40 == 0 ? 1400 + random() % 1700 : random() % 24;
        for (std::size_t i = 0; i < length; ++i)
            bytes += "kKxX 1\r\t"[random() % 9];
        bytes += line_ends[random() % 4];
        if (random() % 3000 == 0) bytes += '\x1A';
    }
    return bytes;
}

inline constexpr int NO_BLOCK = -1;

// Of `blocks` random blocks (random_head_block) and places to look from, the
// first on which a way of the look differs from the byte-at-a-time way;
// NO_BLOCK when they agree on all.
inline int first_block_the_ways_differ_on(int blocks) {
    std::mt19937 random(17);
    for (int block = 0; block < blocks; ++block) {
        const std::string bytes = random_head_block(random, 5 * vostrel::HEAD_GROUP, block);
        const std::size_t from = bytes.empty() ? 0 : random() % bytes.size();
        const char head = vostrel::folded('K');
        const vostrel::head_search one =
            vostrel::find_head_one_by_one(bytes.data(), from, bytes.size(), head);
        for (const head_search_way find : head_search_ways()) {
            const vostrel::head_search other = find(bytes.data(), from, bytes.size(), head);
            if (other.reason != one.reason || other.at != one.at) return block;
        }
    }
    return NO_BLOCK;
}

// The identifiers the files are searched for.
inline const char* const SEARCH_IDENTS[] = {"KX", "K", "KXK", "1"};
