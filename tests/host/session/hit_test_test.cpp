// Which mouse rectangle a click reaches, on the display module's own tables
// (tall children of V2's buttons, the whole-gauge parent of V2_OPEN) and on
// lists made to show the rule's corners.
#include "linkage/mouse_functions.h"
#include "linkage/module_records.h"
#include "record_limits.h"
#include "session/hit_test.h"

#include <gtest/gtest.h>

#include <limits>

using host::hit_test;

namespace {

constexpr PIXPOINT V2_SIZE{304, 180};

MOUSE_FUNCTION reached(const MOUSERECT* list, PIXPOINT size, PIXPOINT p) {
    auto hit = hit_test(list, size, p);
    return hit ? list[hit->index].mouse_function : nullptr;
}

TEST(HitTest, V2Buttons) {
    using namespace vostrel;
    struct {
        PIXPOINT point;
        MOUSE_FUNCTION expected;
    } cases[] = {
        {{10, 135}, mouse_airport_page}, // top-left corner of APT
        {{54, 149}, mouse_airport_page}, // its last pixel
        {{55, 140}, nullptr},            // just right of APT
        {{80, 140}, mouse_navaid_page},
        {{80, 155}, nullptr}, // inside NAV's tall child, below its parent
        {{130, 140}, mouse_up},
        {{190, 149}, mouse_down},
        {{250, 136}, mouse_enter},
        {{140, 165}, mouse_capture_toggle}, // inside PREV's tall child too: KBD's parent decides
        {{135, 150}, nullptr},              // below PREV's parent, above KBD's
        {{174, 174}, mouse_capture_toggle},
        {{175, 165}, nullptr},
        {{150, 50}, nullptr}, // the screen
        {{-1, 140}, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reached(v2_mouse_rect, V2_SIZE, c.point), c.expected)
            << c.point.x << "," << c.point.y;
}

TEST(HitTest, WholeGaugeParentAndRelativePoint) {
    using namespace vostrel;
    EXPECT_EQ(reached(v2_open_mouse_rect, {90, 25}, {0, 0}), mouse_window_toggle);
    EXPECT_EQ(reached(v2_open_mouse_rect, {90, 25}, {79, 24}), mouse_window_toggle);
    EXPECT_EQ(reached(v2_open_mouse_rect, {90, 25}, {85, 10}), nullptr); // beyond the 80-wide child
    EXPECT_EQ(reached(v2_open_mouse_rect, {90, 25}, {10, 25}), nullptr); // below the gauge

    auto hit = hit_test(v2_mouse_rect, V2_SIZE, {75, 140});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->index, 5u);
    EXPECT_EQ(hit->relative.x, 5);
    EXPECT_EQ(hit->relative.y, 5);
}

BOOL PANEL_API first(PIXPOINT*, FLAGS32) {
    return 0;
}
BOOL PANEL_API second(PIXPOINT*, FLAGS32) {
    return 0;
}

TEST(HitTest, NestedParentsOverlapsAndClickKinds) {
    const MOUSERECT list[] = {
        {MOUSE_RECT_PARENT, {20, 20, 60, 60}, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
        {MOUSE_RECT_PARENT, {0, 0, 0, 0}, CURSOR_NONE, 0, 0, 0, nullptr, nullptr}, // = outer box
        {MOUSE_RECT_CHILD, {10, 10, 20, 20}, CURSOR_HAND, 0, MOUSE_RIGHTSINGLE, 0, second, nullptr},
        {MOUSE_RECT_CHILD, {10, 10, 30, 30}, CURSOR_HAND, 0, MOUSE_LEFTSINGLE, 0, first, nullptr},
        {MOUSE_RECT_CHILD, {0, 0, 60, 60}, CURSOR_HAND, 0, MOUSE_LEFTSINGLE, 0, second, nullptr},
        {MOUSE_RECT_END_PARENT, {}, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
        {MOUSE_RECT_END_PARENT, {}, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
        {MOUSE_RECT_EOL, {}, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
    };
    // A right-click child does not take a left click; of the two left-click
    // children over (35, 35) the first in list order wins.
    EXPECT_EQ(reached(list, {100, 100}, {35, 35}), first);
    EXPECT_EQ(reached(list, {100, 100}, {21, 21}), second);
    EXPECT_EQ(reached(list, {100, 100}, {85, 85}), nullptr); // outside the outer parent
    EXPECT_FALSE(hit_test(list, {100, 100}, {35, 35}, MOUSE_MIDDLESINGLE));
    EXPECT_FALSE(hit_test(nullptr, {100, 100}, {35, 35}));
}

// A module's boxes are untrusted: offsets at the ends of the int range add up
// without overflow (run under UBSan too), and a point reaches only what the
// exact sums place under it.
TEST(HitTest, BoxesAtTheEndsOfTheIntRangeDoNotOverflow) {
    constexpr int BIG = std::numeric_limits<int>::max();
    constexpr int SMALL = std::numeric_limits<int>::min();
    const MOUSERECT list[] = {
        {MOUSE_RECT_PARENT, {10, 10, BIG, BIG}, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
        {MOUSE_RECT_CHILD,
         {BIG, BIG, BIG, BIG},
         CURSOR_HAND,
         0,
         MOUSE_LEFTSINGLE,
         0,
         second,
         nullptr},
        {MOUSE_RECT_CHILD,
         {SMALL, SMALL, BIG, BIG},
         CURSOR_HAND,
         0,
         MOUSE_LEFTSINGLE,
         0,
         second,
         nullptr},
        {MOUSE_RECT_CHILD, {-10, -10, 30, 30}, CURSOR_HAND, 0, MOUSE_LEFTSINGLE, 0, first, nullptr},
        {MOUSE_RECT_END_PARENT, {}, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
        {MOUSE_RECT_EOL, {}, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
    };
    EXPECT_EQ(reached(list, {BIG, BIG}, {BIG - 1, BIG - 1}), nullptr);
    EXPECT_EQ(reached(list, {BIG, BIG}, {15, 15}), first); // within the parent: the third child
    EXPECT_EQ(reached(list, {BIG, BIG}, {5, 5}), nullptr); // the third child, outside the parent
    EXPECT_EQ(reached(list, {BIG, BIG}, {SMALL, SMALL}), nullptr);
    auto hit = hit_test(list, {BIG, BIG}, {15, 16});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->relative.x, 15);
    EXPECT_EQ(hit->relative.y, 16);
}

TEST(HitTest, AListWithoutEndStopsAtTheLimit) {
    std::vector<MOUSERECT> list(records::MOUSE_LIST_LIMIT + 8);
    for (auto& r : list)
        r = {MOUSE_RECT_END_PARENT, {}, CURSOR_NONE, 0, 0, 0, nullptr, nullptr};
    list.back() = {MOUSE_RECT_CHILD, {0, 0, 10, 10}, CURSOR_HAND, 0, MOUSE_LEFTSINGLE, 0, first,
                   nullptr};
    EXPECT_FALSE(hit_test(list.data(), {10, 10}, {1, 1}));
}

} // namespace
