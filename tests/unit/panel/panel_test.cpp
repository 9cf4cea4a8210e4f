// The panel helpers every module builds on: a service is called only when the
// table and its slot are there, and the record builders fix what the kind of
// record implies.
#include "panel_records.h"
#include "service_call.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> calls;
ELEMENT_HEADER queried{};

ELEMENT_HEADER* PANEL_API query(ELEMENT_HEADER* e) {
    calls.push_back("query " + std::to_string(e->resource_id));
    return &queried;
}
BOOL PANEL_API key_event(ID32 event, UINT32 value) {
    calls.push_back("key_event " + std::to_string(event) + " " + std::to_string(value));
    return TRUE;
}
void PANEL_API plot(ELEMENT_HEADER* e) {
    calls.push_back("plot " + std::to_string(e->resource_id));
}

TEST(CallService, AFilledSlotGetsTheArgumentsAndItsAnswerIsPassedOn) {
    calls.clear();
    PANELS services{};
    services.element_list_query = query;
    services.trigger_key_event = key_event;
    services.element_list_plot = plot;
    ELEMENT_HEADER element{.resource_id = 4096};

    EXPECT_EQ(panel::call_service(&services, &PANELS::element_list_query, &element), &queried);
    EXPECT_EQ(panel::call_service(&services, &PANELS::trigger_key_event, 65599u, 7u), TRUE);
    panel::call_service(&services, &PANELS::element_list_plot, &element);
    EXPECT_EQ(calls, (std::vector<std::string>{"query 4096", "key_event 65599 7", "plot 4096"}));
}

// Each slot is checked on its own: a table that lacks one service still
// reaches the others.
TEST(CallService, AMissingTableOrSlotCallsNothingAndAnswersZero) {
    PANELS only_plot{};
    only_plot.element_list_plot = plot;
    PANELS* const tables[] = {nullptr, &only_plot};
    ELEMENT_HEADER element{.resource_id = 8192};
    for (PANELS* services : tables) {
        SCOPED_TRACE(services == nullptr ? "no table" : "table without the slots");
        calls.clear();
        EXPECT_EQ(panel::call_service(services, &PANELS::element_list_query, &element), nullptr);
        EXPECT_EQ(panel::call_service(services, &PANELS::trigger_key_event, 1u, 0u), FALSE);
        panel::call_service(services, &PANELS::lookup_var, nullptr);
        EXPECT_TRUE(calls.empty());
    }
    panel::call_service(&only_plot, &PANELS::element_list_plot, &element);
    EXPECT_EQ(calls, std::vector<std::string>{"plot 8192"});
}

NONLINEARITY dial[3] = {};

// The element's type comes from the builder, whatever the header says, and a
// needle's entry count from its table.
TEST(RecordBuilders, ElementsTakeTheirTypeFromTheBuilder) {
    constexpr ELEMENT_HEADER header{.element_type = ELEMENT_TYPE_MOVING_IMAGE,
                                    .resource_id = 8192,
                                    .position = {151, 151},
                                    .offset = {6, 8},
                                    .image_flags = IMAGE_USE_TRANSPARENCY};
    const ELEMENT_STATIC_IMAGE image = panel::static_image(header);
    EXPECT_EQ(image.header.element_type, ELEMENT_TYPE_STATIC_IMAGE);
    EXPECT_EQ(image.header.resource_id, 8192u);
    EXPECT_EQ(image.header.offset.y, 8);

    const ELEMENT_MOVING_IMAGE moving =
        panel::moving_image({.element_type = ELEMENT_TYPE_NEEDLE}, {.min = 1.0}, {.max = 50.0});
    EXPECT_EQ(moving.header.element_type, ELEMENT_TYPE_MOVING_IMAGE);
    EXPECT_EQ(moving.x.min, 1.0);
    EXPECT_EQ(moving.y.max, 50.0);

    const ELEMENT_NEEDLE needle = panel::needle(header, {.source_var = {.id = 150},
                                                         .radius_x = 111,
                                                         .radius_y = 9,
                                                         .nonlinearity = dial,
                                                         .max_degrees_per_tick = 6});
    EXPECT_EQ(needle.header.element_type, ELEMENT_TYPE_NEEDLE);
    EXPECT_EQ(needle.header.position.x, 151);
    EXPECT_EQ(needle.source_var.id, 150u);
    EXPECT_EQ(needle.radius_x, 111);
    EXPECT_EQ(needle.radius_y, 9);
    EXPECT_EQ(needle.nonlinearity, dial);
    EXPECT_EQ(needle.nonlinearity_count, 3);
    EXPECT_EQ(needle.max_degrees_per_tick, 6);
    EXPECT_EQ(needle.update_cb, nullptr);
}

TEST(RecordBuilders, OnlyAClickAreaShowsTheHandAndTakesLeftClicks) {
    const MOUSE_FUNCTION click = [](PIXPOINT*, FLAGS32) -> BOOL { return FALSE; };
    const MOUSERECT child = panel::mouse_child({0, 53, 178, 81}, click);
    EXPECT_EQ(child.rect_type, MOUSE_RECT_CHILD);
    EXPECT_EQ(child.relative_box.y, 53);
    EXPECT_EQ(child.relative_box.h, 81);
    EXPECT_EQ(child.cursor, CURSOR_HAND);
    EXPECT_EQ(child.mouse_flags, MOUSE_LEFTSINGLE);
    EXPECT_EQ(child.mouse_function, click);

    const struct {
        MOUSERECT rect;
        MOUSE_RECT_TYPE type;
        ID32 help_id;
        SINT32 box_x;
    } boxes[] = {
        {panel::mouse_parent(), MOUSE_RECT_PARENT, 0, 0},
        {panel::mouse_parent({.box = {10, 135, 45, 15}, .help_id = 0xA41B}), MOUSE_RECT_PARENT,
         0xA41B, 10},
        {panel::mouse_end_parent(), MOUSE_RECT_END_PARENT, 0, 0},
        {panel::mouse_list_end(), MOUSE_RECT_EOL, 0, 0},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.type);
        EXPECT_EQ(b.rect.rect_type, b.type);
        EXPECT_EQ(b.rect.help_id, b.help_id);
        EXPECT_EQ(b.rect.relative_box.x, b.box_x);
        EXPECT_EQ(b.rect.cursor, CURSOR_NONE);
        EXPECT_EQ(b.rect.mouse_flags, MOUSE_NONE);
        EXPECT_EQ(b.rect.mouse_function, nullptr);
    }
}

} // namespace
