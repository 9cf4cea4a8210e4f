// Drawing element trees: positions, transparency, children over parents, the
// DIB surface, needles turned about their pivot and moving images displaced.
#include "gauge_renderer.h"
#include "record_limits.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

using namespace render;

namespace {

constexpr rgb RED{200, 0, 0}, GREEN{0, 200, 0}, BLUE{0, 0, 200}, WHITE{255, 255, 255};
constexpr rgb BLACK{0, 0, 0};

// A small gauge: records laid out as a module holds them, bitmaps by id.
struct fixture {
    std::map<ID32, rgb_image> bitmaps;
    std::map<const ELEMENT_HEADER*, element_values> values;
    std::map<const ELEMENT_HEADER*, rgb_image> surfaces;

    gauge_sources sources() {
        gauge_sources s;
        s.bitmap = [this](ID32 id) -> const rgb_image* {
            auto it = bitmaps.find(id);
            return it != bitmaps.end() ? &it->second : nullptr;
        };
        s.values = [this](const ELEMENT_HEADER& e) {
            auto it = values.find(&e);
            return it != values.end() ? it->second : element_values{};
        };
        s.surface = [this](const ELEMENT_HEADER& e) -> const rgb_image* {
            auto it = surfaces.find(&e);
            return it != surfaces.end() ? &it->second : nullptr;
        };
        return s;
    }
};

ELEMENT_HEADER header(ELEMENT_TYPE_ENUM type, ID32 id, PIXPOINT position, FLAGS32 flags,
                      ELEMENT_HEADER** children = nullptr) {
    ELEMENT_HEADER h{};
    h.element_type = type;
    h.resource_id = id;
    h.position = position;
    h.image_flags = flags;
    h.next_element = children;
    return h;
}

TEST(GaugeRenderer, ChildOverParentWithBlackLeftOutOnlyWhenAsked) {
    fixture f;
    f.bitmaps[1] = rgb_image(6, 4, RED);
    rgb_image child(2, 1, BLACK);
    child.set(1, 0, GREEN);
    f.bitmaps[2] = child;

    ELEMENT_STATIC_IMAGE keyed{}, opaque{}, background{};
    keyed.header = header(ELEMENT_TYPE_STATIC_IMAGE, 2, {1, 1}, IMAGE_USE_TRANSPARENCY);
    opaque.header = header(ELEMENT_TYPE_STATIC_IMAGE, 2, {1, 2}, 0);
    ELEMENT_HEADER* children[] = {&keyed.header, &opaque.header, nullptr};
    background.header =
        header(ELEMENT_TYPE_STATIC_IMAGE, 1, {0, 0}, IMAGE_USE_TRANSPARENCY, children);
    ELEMENT_HEADER* list[] = {&background.header, nullptr};

    const rgb_image picture = render_gauge(list, f.sources());
    ASSERT_EQ(picture.width(), 6);
    ASSERT_EQ(picture.height(), 4);
    EXPECT_EQ(picture.at(1, 1), RED); // keyed black: the parent shows through
    EXPECT_EQ(picture.at(2, 1), GREEN);
    EXPECT_EQ(picture.at(1, 2), BLACK); // not keyed: black drawn
    EXPECT_EQ(picture.at(2, 2), GREEN);
    EXPECT_EQ(picture.at(0, 0), RED);
}

TEST(GaugeRenderer, PictureHasTheBackgroundsSizeAndClipsChildren) {
    fixture f;
    f.bitmaps[1] = rgb_image(5, 3, RED);
    f.bitmaps[2] = rgb_image(4, 4, BLUE);
    ELEMENT_STATIC_IMAGE child{}, background{};
    child.header = header(ELEMENT_TYPE_STATIC_IMAGE, 2, {3, 1}, 0);
    ELEMENT_HEADER* children[] = {&child.header, nullptr};
    background.header = header(ELEMENT_TYPE_STATIC_IMAGE, 1, {0, 0}, 0, children);
    ELEMENT_HEADER* list[] = {&background.header, nullptr};

    const rgb_image picture = render_gauge(list, f.sources());
    EXPECT_EQ(picture.width(), 5);
    EXPECT_EQ(picture.height(), 3);
    EXPECT_EQ(picture.at(4, 2), BLUE);
    EXPECT_EQ(picture.at(2, 2), RED);

    EXPECT_TRUE(render_gauge(nullptr, f.sources()).empty());
    f.bitmaps.clear(); // no bitmap for any element: nothing to show
    EXPECT_TRUE(render_gauge(list, f.sources()).empty());
}

TEST(GaugeRenderer, DibSectionShowsItsSurfaceAtItsPosition) {
    fixture f;
    f.bitmaps[1] = rgb_image(8, 8, RED);
    f.bitmaps[2] = rgb_image(3, 3, BLACK);
    ELEMENT_STATIC_IMAGE screen{}, background{};
    screen.header =
        header(ELEMENT_TYPE_STATIC_IMAGE, 2, {2, 3}, IMAGE_USE_BRIGHT | IMAGE_CREATE_DIBSECTION);
    ELEMENT_HEADER* children[] = {&screen.header, nullptr};
    background.header = header(ELEMENT_TYPE_STATIC_IMAGE, 1, {0, 0}, 0, children);
    ELEMENT_HEADER* list[] = {&background.header, nullptr};

    // No surface yet: the element's own bitmap.
    EXPECT_EQ(render_gauge(list, f.sources()).at(3, 4), BLACK);

    rgb_image drawn(3, 3, BLACK);
    drawn.set(1, 1, GREEN);
    f.surfaces[&screen.header] = drawn;
    const rgb_image picture = render_gauge(list, f.sources());
    EXPECT_EQ(picture.at(3, 4), GREEN);
    EXPECT_EQ(picture.at(2, 3), BLACK);
    EXPECT_EQ(picture.at(1, 3), RED);
    EXPECT_EQ(picture.at(5, 3), RED);

    // A surface is only taken for an element that asked for a DIB section.
    screen.header.image_flags = IMAGE_USE_BRIGHT;
    EXPECT_EQ(render_gauge(list, f.sources()).at(3, 4), BLACK);
}

// A 5 x 3 needle pointing right with its pivot at (1, 1), over an 13 x 13
// dial whose pivot is at (6, 6); 0 points right, 100 points down.
struct needle_gauge : fixture {
    ELEMENT_NEEDLE needle{};
    ELEMENT_STATIC_IMAGE dial{};
    NONLINEARITY table[2] = {{{12, 6}, 0.0, 0}, {{6, 12}, 100.0, 0}};
    ELEMENT_HEADER* children[2] = {&needle.header, nullptr};
    ELEMENT_HEADER* list[2] = {&dial.header, nullptr};

    needle_gauge() {
        bitmaps[1] = rgb_image(13, 13, BLUE);
        rgb_image n(5, 3, BLACK);
        for (int x = 0; x < 5; ++x)
            n.set(x, 1, WHITE);
        bitmaps[2] = n;
        needle.header = header(ELEMENT_TYPE_NEEDLE, 2, {6, 6}, IMAGE_USE_TRANSPARENCY);
        needle.header.offset = {1, 1};
        needle.nonlinearity = table;
        needle.nonlinearity_count = 2;
        dial.header = header(ELEMENT_TYPE_STATIC_IMAGE, 1, {0, 0}, 0, children);
    }
    rgb_image at_value(double v) {
        values[&needle.header].needle = v;
        return render_gauge(list, sources());
    }
};

TEST(GaugeRenderer, NeedleTurnsAboutItsPivotToTheTablesAngle) {
    needle_gauge g;
    const rgb_image right = g.at_value(0.0);
    for (int x = 5; x <= 9; ++x)
        EXPECT_EQ(right.at(x, 6), WHITE) << x; // bitmap x 0..4
    EXPECT_EQ(right.at(10, 6), BLUE);
    EXPECT_EQ(right.at(6, 5), BLUE); // keyed black around the line
    EXPECT_EQ(right.at(6, 7), BLUE);

    const rgb_image down = g.at_value(100.0);
    for (int y = 5; y <= 9; ++y)
        EXPECT_EQ(down.at(6, y), WHITE) << y;
    EXPECT_EQ(down.at(8, 6), BLUE);
    EXPECT_EQ(down.at(6, 10), BLUE);

    const rgb_image diagonal = g.at_value(50.0);
    EXPECT_EQ(diagonal.at(8, 8), WHITE);
    EXPECT_EQ(diagonal.at(9, 6), BLUE);
    EXPECT_EQ(diagonal.at(6, 9), BLUE);
}

TEST(GaugeRenderer, NeedleWithoutTransparencyTurnsItsWholeBitmap) {
    needle_gauge g;
    g.needle.header.image_flags = 0;
    const rgb_image down = g.at_value(100.0);
    EXPECT_EQ(down.at(6, 6), WHITE);
    EXPECT_EQ(down.at(5, 7), BLACK); // the bitmap's black rows turned with it
    EXPECT_EQ(down.at(7, 7), BLACK);
    EXPECT_EQ(down.at(8, 7), BLUE);
}

// A 4 x 5 knob at (0, 2) in a 4 x 20 slot: 13 pixels of vertical room.
struct knob_gauge : fixture {
    ELEMENT_MOVING_IMAGE knob{};
    ELEMENT_STATIC_IMAGE slot{};
    ELEMENT_HEADER* children[2] = {&knob.header, nullptr};
    ELEMENT_HEADER* list[2] = {&slot.header, nullptr};

    knob_gauge() {
        bitmaps[1] = rgb_image(4, 20, BLUE);
        bitmaps[2] = rgb_image(4, 5, WHITE);
        knob.header = header(ELEMENT_TYPE_MOVING_IMAGE, 2, {0, 2}, IMAGE_USE_TRANSPARENCY);
        knob.x.min = knob.x.max = 0.0;
        knob.y.min = 0.0;
        knob.y.max = 50.0;
        slot.header = header(ELEMENT_TYPE_STATIC_IMAGE, 1, {0, 0}, 0, children);
    }
    int knob_top(double y_value) {
        values[&knob.header] = {0.0, 123.0, y_value};
        const rgb_image picture = render_gauge(list, sources());
        for (int y = 0; y < picture.height(); ++y)
            if (picture.at(0, y) == WHITE) return y;
        return -1;
    }
};

TEST(GaugeRenderer, MovingImageTravelsItsParentsFreeRoom) {
    knob_gauge g;
    const struct {
        double value;
        int top;
    } cases[] = {{0.0, 2}, {25.0, 9}, {50.0, 15}, {-10.0, 2}, {99.0, 15}};
    for (const auto& c : cases)
        EXPECT_EQ(g.knob_top(c.value), c.top) << c.value;
}

TEST(GaugeRenderer, LoopingElementListsEnd) {
    // Each list names the element itself, over and over, and is never ended.
    fixture f;
    f.bitmaps[1] = rgb_image(3, 3, RED);
    ELEMENT_STATIC_IMAGE loop{};
    std::vector<ELEMENT_HEADER*> self(records::CHILD_LIMIT + 8, &loop.header);
    loop.header = header(ELEMENT_TYPE_STATIC_IMAGE, 1, {0, 0}, 0, self.data());
    ELEMENT_HEADER* list[] = {&loop.header, nullptr};
    EXPECT_EQ(render_gauge(list, f.sources()).at(2, 2), RED);
}

} // namespace

TEST(GaugeRenderer, PositionsAtTheEndsOfTheRangeDrawNothingAndDoNotOverflow) {
    // Run under UBSan as well: no position or offset may overflow on its way.
    constexpr int BIG = std::numeric_limits<int>::max();
    constexpr int SMALL = std::numeric_limits<int>::min();
    fixture f;
    f.bitmaps[1] = rgb_image(6, 6, RED);
    f.bitmaps[2] = rgb_image(4, 4, GREEN);
    ELEMENT_STATIC_IMAGE far_right{}, far_left{}, background{};
    far_right.header = header(ELEMENT_TYPE_STATIC_IMAGE, 2, {BIG - 1, BIG}, 0);
    far_left.header = header(ELEMENT_TYPE_STATIC_IMAGE, 2, {SMALL, SMALL + 1}, 0);
    ELEMENT_MOVING_IMAGE moving{};
    moving.header = header(ELEMENT_TYPE_MOVING_IMAGE, 2, {BIG, BIG}, 0);
    moving.x.max = moving.y.max = 1.0;
    ELEMENT_NEEDLE needle{};
    needle.header = header(ELEMENT_TYPE_NEEDLE, 2, {BIG, SMALL}, 0);
    needle.header.offset = {SMALL, BIG}; // the bitmap 2^32 pixels away on both axes
    ELEMENT_HEADER* children[] = {&far_right.header, &far_left.header, &moving.header,
                                  &needle.header, nullptr};
    background.header = header(ELEMENT_TYPE_STATIC_IMAGE, 1, {0, 0}, 0, children);
    ELEMENT_HEADER* list[] = {&background.header, nullptr};
    f.values[&moving.header] = {0.0, 1.0, 1.0};

    const rgb_image picture = render_gauge(list, f.sources());
    ASSERT_EQ(picture.width(), 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(picture.at(x, y), RED) << x << "," << y;
}
