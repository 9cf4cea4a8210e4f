// Mouse list boxes in gauge pixels, as the pictures of the areas draw them:
// nesting, zero parents, children taller than their parent, stray end
// entries and lists that never end.
#include "mouse_list.h"
#include "record_limits.h"

#include <gtest/gtest.h>

#include <vector>

using records::mouse_area;

namespace {

struct area_box {
    std::size_t index;
    PIXBOX box;
    const MOUSERECT* entry;
};

std::vector<area_box> mouse_area_boxes(const MOUSERECT* list, PIXPOINT gauge_size) {
    std::vector<area_box> areas;
    records::for_each_mouse_area(list, gauge_size, [&](const mouse_area& a) {
        areas.push_back({a.index, a.box.bounded(), a.entry});
        return true;
    });
    return areas;
}

MOUSERECT entry(MOUSE_RECT_TYPE type, PIXBOX box = {0, 0, 0, 0}) {
    MOUSERECT r{};
    r.rect_type = type;
    r.relative_box = box;
    r.cursor = CURSOR_NONE;
    return r;
}

bool same(const PIXBOX& a, const PIXBOX& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

TEST(MouseAreas, BoxesNestInTheirParents) {
    const MOUSERECT list[] = {
        entry(MOUSE_RECT_PARENT),                    // 0: the whole gauge
        entry(MOUSE_RECT_PARENT, {10, 135, 45, 15}), // 1
        entry(MOUSE_RECT_CHILD, {0, 0, 45, 55}),     // 2: taller than its parent
        entry(MOUSE_RECT_PARENT, {5, 3, 20, 8}),     // 3: nested in 1
        entry(MOUSE_RECT_PARENT),                    // 4: zero: all of 3
        entry(MOUSE_RECT_CHILD, {1, 1, 4, 4}),       // 5
        entry(MOUSE_RECT_END_PARENT),                // closes 4
        entry(MOUSE_RECT_END_PARENT),                // closes 3
        entry(MOUSE_RECT_END_PARENT),                // closes 1
        entry(MOUSE_RECT_CHILD, {70, 135, 45, 55}),  // 9: back in 0
        entry(MOUSE_RECT_END_PARENT),                // closes 0
        entry(MOUSE_RECT_END_PARENT),                // stray: nothing left to close
        entry(MOUSE_RECT_CHILD, {2, 2, 3, 3}),       // 12: at the gauge's origin
        entry(MOUSE_RECT_EOL),
        entry(MOUSE_RECT_CHILD, {9, 9, 9, 9}), // past the end: never read
    };
    const std::vector<area_box> areas = mouse_area_boxes(list, {304, 180});
    const struct {
        std::size_t index;
        PIXBOX box;
    } expected[] = {{0, {0, 0, 304, 180}},  {1, {10, 135, 45, 15}}, {2, {10, 135, 45, 55}},
                    {3, {15, 138, 20, 8}},  {4, {15, 138, 20, 8}},  {5, {16, 139, 4, 4}},
                    {9, {70, 135, 45, 55}}, {12, {2, 2, 3, 3}}};
    ASSERT_EQ(areas.size(), std::size(expected));
    for (std::size_t n = 0; n < areas.size(); ++n) {
        EXPECT_EQ(areas[n].index, expected[n].index);
        EXPECT_TRUE(same(areas[n].box, expected[n].box)) << "entry " << expected[n].index;
        EXPECT_EQ(areas[n].entry, &list[expected[n].index]);
    }
}

TEST(MouseAreas, ListWithoutEndIsReadUpToTheLimit) {
    std::vector<MOUSERECT> list(records::MOUSE_LIST_LIMIT,
                                entry(MOUSE_RECT_PARENT, {1 << 30, 1 << 30, 5, 5}));
    const std::vector<area_box> areas = mouse_area_boxes(list.data(), {10, 10});
    EXPECT_EQ(areas.size(), records::MOUSE_LIST_LIMIT);
    EXPECT_GT(areas.back().box.x, 0); // offsets that would overflow stay bounded
    EXPECT_TRUE(mouse_area_boxes(nullptr, {10, 10}).empty());
}

} // namespace
