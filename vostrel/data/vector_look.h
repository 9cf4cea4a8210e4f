// The look for wanted line starts of find_head, written once for every set of
// vector instructions: each byte_marks_*.cpp file includes it with the
// instructions of its set enabled for the whole file (so the Windows build,
// which targets processors without them, calls that file only where the
// processor has them). Everything here has internal linkage and calls only
// intrinsics and builtins: an inline function shared with other files would
// be compiled with these instructions too, and the linker might keep that
// copy for callers on any processor.
#pragma once

#include "data/byte_marks.h"

#include <cstddef>

namespace vostrel {
namespace {

// `Lanes` looks at 32 bytes at a time: its `vector` holds them; `splat` fills
// one with a byte, `load` takes 32 bytes, `compare` marks the bytes equal to
// another vector's, `equal` gives those marks as a mark word, `either` joins
// two vectors bit by bit, `any` tells whether a vector holds a mark.
template <class Lanes>
head_search find_head_with(const char* data, std::size_t from, std::size_t size, char folded_head) {
    static_assert(MARK_BITS == 32 && HEAD_GROUP % MARK_BITS == 0);
    using vector = typename Lanes::vector;
    const vector feed = Lanes::splat(LINE_FEED);
    const vector carriage_return = Lanes::splat(CARRIAGE_RETURN);
    const vector ctrl_z = Lanes::splat(CTRL_Z);
    const vector head = Lanes::splat(folded_head);
    const vector fold = Lanes::splat(0x20);
    head_search found{};
    // A wanted start is a line end's bit (a line feed or a CR) moved on by
    // one, carried from word to word, where a folded byte is the head. The
    // first byte is a line start but not a later one.
    mark_word carry = 0;
    std::size_t group = from;
    for (; group + HEAD_GROUP <= size; group += HEAD_GROUP) {
        mark_word group_feeds = 0;
        vector ctrl_zs = Lanes::splat(0);
        for (std::size_t at = group; at < group + HEAD_GROUP; at += MARK_BITS) {
            const vector bytes = Lanes::load(data + at);
            const mark_word feeds =
                Lanes::equal(bytes, feed) | Lanes::equal(bytes, carriage_return);
            const mark_word starts =
                (feeds << 1 | carry) & Lanes::equal(Lanes::either(bytes, fold), head);
            ctrl_zs = Lanes::either(ctrl_zs, Lanes::compare(bytes, ctrl_z));
            carry = feeds >> (MARK_BITS - 1);
            group_feeds |= feeds;
            if (starts != 0) {
                if (Lanes::any(ctrl_zs)) break;
                return {head_search::stop::head,
                        at + static_cast<std::size_t>(__builtin_ctz(starts))};
            }
        }
        // A byte at a time tells whether a start comes before the Ctrl-Z.
        if (Lanes::any(ctrl_zs) && look_at_head_group(data, from, group, size, folded_head, found))
            return found;
        if (group_feeds == 0) return {head_search::stop::unsure, group};
    }
    if (group < size && look_at_head_group(data, from, group, size, folded_head, found))
        return found;
    return {head_search::stop::end, size};
}

} // namespace
} // namespace vostrel
