// 100,000 draw passes with random requests, page switches, capture, surface
// sizes and failing GDI+ creations: every object a pass makes is deleted in
// that pass, and the list windows stay within their bounds throughout.
#include "display_fixture.h"

#include <random>

namespace display_test {
namespace {

TEST_F(Display, EveryObjectOfEveryPassIsDeletedInThatPass) {
    std::mt19937 random(20261221);
    const auto chance = [&](int percent) {
        return std::uniform_int_distribution<int>(1, 100)(random) <= percent;
    };
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const char* creations[] = {"GdipAlloc",
                               "GdipCreateFromHDC",
                               "GdipCreateSolidFill",
                               "GdipCreatePen1",
                               "GdipCreateFontFamilyFromName",
                               "GdipGetGenericFontFamilyMonospace",
                               "GdipCreateFont"};

    long long drawn_passes = 0;
    for (int pass_number = 0; pass_number < 100000; ++pass_number) {
        // Between passes, as the mouse functions, the keyboard and a load would.
        // A load as the pages make it: new entries from the first, the cursor on line 1.
        if (chance(2)) {
            fill_runways(between(0, MAX_RUNWAYS));
            fill_navaids(between(0, MAX_NAVAIDS), chance(50) ? "VOR" : "NDB");
            state.runways.cursor_line = state.navaids.cursor_line = 1;
        }
        if (chance(10))
            state.current_page = chance(90) ? (chance(50) ? PAGE_AIRPORT : PAGE_NAVAID) : 7;
        if (chance(5)) state.capture_active = 1 - state.capture_active;
        state.up_request |= chance(30);
        state.down_request |= chance(30);
        state.enter_request |= chance(10);
        if (chance(3)) state.typed_ident = chance(50) ? "KXYZ" : std::string(between(0, 60), 'A');
        if (chance(2)) size = {between(0, 600), between(0, 300)};
        if (chance(5)) {
            // GdipAlloc fails by returning null, the creations by a status.
            const std::string failing = creations[between(0, 5)];
            standin::script_result(failing, failing == "GdipAlloc" ? 0 : Gdiplus::OutOfMemory,
                                   between(1, 2));
        }
        state.tuning_request = 0;

        const bool draws = !chance(2);
        draw_display(draws ? device_context : nullptr, &size);
        drawn_passes += draws;

        ASSERT_EQ(standin::live_gdiplus_objects(), 0) << "pass " << pass_number;
        ASSERT_EQ(standin::live_gdiplus_allocations(), 0) << "pass " << pass_number;
        const struct {
            std::int32_t cursor, top, count;
        } windows[] = {{state.runways.cursor_line, state.runways.top, state.runways.count},
                       {state.navaids.cursor_line, state.navaids.top, state.navaids.count}};
        for (const auto& w : windows) {
            ASSERT_GE(w.cursor, 1);
            ASSERT_LE(w.cursor, 4);
            ASSERT_GE(w.top, 1);
            if (w.count != 0) {
                ASSERT_LE(w.top + w.cursor - 1, w.count) << "pass " << pass_number;
            }
        }
        standin::clear_calls();
        standin::clear_texts_drawn();
    }
    EXPECT_GT(drawn_passes, 90000);
    EXPECT_GT(standin::gdiplus_objects_created(), 90000 * 3);
    EXPECT_EQ(standin::gdiplus_objects_created() - standin::gdiplus_objects_deleted(), 0);
}

} // namespace
} // namespace display_test
