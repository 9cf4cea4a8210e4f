// Labels of mouse areas: the project's gauges by function name, others by
// entry and event, parents without one.
#include "area_labels.h"

#include <gtest/gtest.h>

using namespace host;

namespace {

TEST(AreaLabels, KnownGaugesByNameOthersByEntry) {
    MOUSERECT child{};
    child.rect_type = MOUSE_RECT_CHILD;
    EXPECT_EQ(area_label("V2", 17, child), "mouse_capture_toggle");
    EXPECT_EQ(area_label("KVB Flaps", 4, child), "mouse_flaps_3");
    EXPECT_EQ(area_label("V2", 16, child), "area 16");
    EXPECT_EQ(area_label("My Gauge", 2, child), "area 2");
    child.event_id = 0x1003B;
    EXPECT_EQ(area_label("My Gauge", 2, child), "area 2 event 0x1003B");

    MOUSERECT parent{};
    parent.rect_type = MOUSE_RECT_PARENT;
    EXPECT_EQ(area_label("V2", 1, parent), "");
}

} // namespace
