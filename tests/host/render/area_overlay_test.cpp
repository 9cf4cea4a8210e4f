// snap-areas: outlines on the box edges, labels in the label font, labels
// kept apart, nothing drawn for empty boxes.
#include "area_overlay.h"
#include "bitmap_font.h"

#include <gtest/gtest.h>

using namespace render;

namespace {

constexpr rgb GREY{90, 90, 90};
constexpr rgb BLACK{0, 0, 0};

int count_colour(const rgb_image& p, int x, int y, int w, int h, rgb c) {
    int n = 0;
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
            n += p.at(xx, yy) == c;
    return n;
}

TEST(AreaOverlay, OutlinesTheBoxEdgesAndLabelsInside) {
    rgb_image picture(100, 60, GREY);
    outline_areas(picture, {{{10, 20, 60, 30}, "mouse_up"}});
    const rgb edge = picture.at(10, 20);
    ASSERT_NE(edge, GREY);
    // The four edges, all in the area's colour: 60 + 60 + 28 + 28 pixels.
    const int on_edges =
        count_colour(picture, 10, 20, 60, 1, edge) + count_colour(picture, 10, 49, 60, 1, edge) +
        count_colour(picture, 10, 21, 1, 28, edge) + count_colour(picture, 69, 21, 1, 28, edge);
    EXPECT_EQ(on_edges, 176);
    EXPECT_EQ(picture.at(9, 20), GREY);
    EXPECT_EQ(picture.at(70, 49), GREY);
    EXPECT_EQ(picture.at(10, 50), GREY);
    EXPECT_EQ(picture.at(40, 40), GREY); // inside, below the label

    // The label: "mouse_up" in the font on a black band just inside the corner.
    rgb_image expected(100, 60, BLACK);
    draw_text(expected, 12, 22, "mouse_up", edge);
    const int w = text_width("mouse_up");
    for (int y = 22; y < 29; ++y)
        for (int x = 12; x < 12 + w; ++x)
            EXPECT_EQ(picture.at(x, y), expected.at(x, y)) << x << "," << y;
}

TEST(AreaOverlay, LabelsOfAreasAtOnePlaceStackDownwards) {
    rgb_image picture(120, 80, GREY);
    outline_areas(picture, {{{0, 0, 40, 40}, "first"}, {{0, 0, 30, 60}, "second"}});
    const rgb first = picture.at(39, 20); // only the first box reaches across there
    const rgb second = picture.at(0, 59); // only the second box reaches down there
    ASSERT_NE(first, second);
    EXPECT_GT(count_colour(picture, 1, 1, 40, 9, first), 10);
    EXPECT_EQ(count_colour(picture, 1, 1, 40, 9, second), 0);
    EXPECT_GT(count_colour(picture, 1, 10, 40, 9, second), 10);
}

TEST(AreaOverlay, LabelNearTheRightEdgeMovesLeftIntoThePicture) {
    rgb_image picture(60, 30, GREY);
    outline_areas(picture, {{{50, 5, 10, 10}, "mouse_enter"}});
    const rgb colour = picture.at(50, 5);
    const int w = text_width("mouse_enter"); // 65: wider than the picture
    ASSERT_GT(w, 60);
    EXPECT_GT(count_colour(picture, 0, 6, 10, 9, colour), 0); // the label starts at the left
}

TEST(AreaOverlay, EmptyAndFarAwayBoxesDrawNothing) {
    rgb_image picture(20, 20, GREY);
    outline_areas(picture, {{{0, 0, 0, 0}, "whole"},
                            {{5, 5, 0, 9}, "flat"},
                            {{2147483000, 2147483000, 2000, 2000}, "far"},
                            {{-2147483000, 3, 2000, 5}, "left"}});
    EXPECT_EQ(count_colour(picture, 0, 0, 20, 20, GREY), 400);
}

} // namespace
