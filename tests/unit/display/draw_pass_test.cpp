// The draw pass through the recording stand-in: the exact calls of one pass,
// the requests it clears or keeps, and what its failure paths leave.
#include "display_fixture.h"

namespace display_test {
namespace {

// The worked example: airport KXYZ, elevation 13, two runways.
void load_kxyz() {
    state.runways.table[1] = {"09", 7000, "X1", "110.30", 94.0, 92.0};
    state.runways.table[2] = {"27", 7000, "", "110.30", 94.0, 94.0};
    state.runways.count = 2;
    state.runways.top = 1;
    state.loaded_ident = "KXYZ";
    state.airport_elevation = "13";
}

TEST_F(Display, OnePassMakesItsCallsInOrder) {
    load_kxyz();
    state.capture_active = 1;
    state.typed_ident = "KX";
    pass();

    const std::vector<std::string> expected = {
        "GdipAlloc(16)",
        "GdipCreateFromHDC(ADDR)",
        "GdipSetSmoothingMode(graphics1, 2)",
        "GdipGraphicsClear(graphics1, ADDR)",
        "GdipCreateSolidFill(ADDR)",
        "GdipCreatePen1(ADDR, 1, 0)",
        // The band, scaled by 288/239 and 119/78 in single precision.
        "GdipScaleWorldTransform(graphics1, 1.2050209, 1.52564108, 0)",
        "GdipFillPolygonI(graphics1, brush1, [(0,61) (236,61) (236,74) (0,74) (0,61)], 5, 0)",
        "GdipDrawLinesI(graphics1, pen1, [(0,61) (236,61) (236,74) (0,74) (0,61)], 5)",
        "GdipResetWorldTransform(graphics1)",
        // The page frame.
        "GdipCreateSolidFill(ADDR)",
        "GdipCreateSolidFill(ADDR)",
        "GdipCreatePen1(ADDR, 2, 0)",
        "GdipCreateFontFamilyFromName(L\"Courier New\", null)",
        "GdipCreateFont(family1, 14, 1, 2)",
        "GdipScaleWorldTransform(graphics1, 1.2050209, 1.52564108, 0)",
        // Header, cursor box on line 1, four list lines, input line.
        "MultiByteToWideChar(0, 0, \"APT: KXYZ - Elev:13\", -1, ADDR, 27)",
        "GdipDrawString(graphics1, L\"APT: KXYZ - Elev:13\", -1, font1, {0, 0, 0, 0}, null, "
        "brush3)",
        "GdipDrawLineI(graphics1, pen2, 0, 13, 28, 13)",
        "GdipDrawLineI(graphics1, pen2, 28, 13, 28, 25)",
        "GdipDrawLineI(graphics1, pen2, 28, 25, 0, 25)",
        "GdipDrawLineI(graphics1, pen2, 0, 25, 0, 13)",
        "MultiByteToWideChar(0, 0, \"09   X1 110.30 092   7000\", -1, ADDR, 27)",
        "GdipDrawString(graphics1, L\"09   X1 110.30 092   7000\", -1, font1, {0, 12, 0, 0}, "
        "null, brush2)",
        "MultiByteToWideChar(0, 0, \"27      110.30 094   7000\", -1, ADDR, 27)",
        "GdipDrawString(graphics1, L\"27      110.30 094   7000\", -1, font1, {0, 24, 0, 0}, "
        "null, brush2)",
        "MultiByteToWideChar(0, 0, \"\", -1, ADDR, 27)",
        "GdipDrawString(graphics1, L\"\", -1, font1, {0, 36, 0, 0}, null, brush2)",
        "MultiByteToWideChar(0, 0, \"\", -1, ADDR, 27)",
        "GdipDrawString(graphics1, L\"\", -1, font1, {0, 48, 0, 0}, null, brush2)",
        "MultiByteToWideChar(0, 0, \"> KX\", -1, ADDR, 35)",
        "GdipDrawString(graphics1, L\"> KX\", -1, font1, {0, 61, 0, 0}, null, brush2)",
        "GdipResetWorldTransform(graphics1)",
        "GdipDeleteFont(font1)",
        "GdipDeleteFontFamily(family1)",
        "GdipDeletePen(pen2)",
        "GdipDeleteBrush(brush3)",
        "GdipDeleteBrush(brush2)",
        // The Graphics object goes before the band's pen and brush.
        "GdipDeleteGraphics(graphics1)",
        "GdipFree(block)",
        "GdipDeletePen(pen1)",
        "GdipDeleteBrush(brush1)",
    };
    EXPECT_EQ(calls_since(), expected);

    // Colours of the objects, which the addresses' masking hides above.
    const auto& log = standin::calls();
    EXPECT_EQ(log[3].args, "graphics1, 0x0");
    EXPECT_EQ(log[4].args, "0xFF800080");
    EXPECT_EQ(log[5].args, "0xFF800080, 1, 0");
    EXPECT_EQ(log[10].args, "0xFF5BE5A7");
    EXPECT_EQ(log[11].args, "0xFFE9B73E");
    EXPECT_EQ(log[12].args, "0xFF5BE5A7, 2, 0");
    EXPECT_EQ(standin::live_gdiplus_objects(), 0);
    EXPECT_EQ(standin::live_gdiplus_allocations(), 0);
}

TEST_F(Display, WithoutCaptureThereIsNoBandAndASurfaceOfDisplaySizeDrawsAtScaleOne) {
    size = {239, 78};
    pass();
    const auto calls = calls_since();
    for (const auto& call : calls) {
        EXPECT_EQ(call.find("GdipFillPolygonI"), std::string::npos);
        EXPECT_EQ(call.find("GdipDrawLinesI"), std::string::npos);
        if (call.rfind("GdipScaleWorldTransform", 0) == 0) {
            EXPECT_EQ(call, "GdipScaleWorldTransform(graphics1, 1, 1, 0)");
        }
    }
    // The band's pen and brush are made and deleted all the same.
    EXPECT_EQ(calls[4], "GdipCreateSolidFill(ADDR)");
    EXPECT_EQ(calls[5], "GdipCreatePen1(ADDR, 1, 0)");
    EXPECT_EQ(painter.surface_width, 239);
    EXPECT_EQ(painter.surface_height, 78);
    // At load: the header alone and an empty input line.
    EXPECT_EQ(texts(), (std::vector<std::string>{"APT:", "> "}));
}

TEST_F(Display, TheRequestsAreClearedAfterThePageWhateverPageIsShown) {
    fill_runways(6);
    for (std::int32_t page : {PAGE_AIRPORT, PAGE_NAVAID, 0, 5, -1}) {
        SCOPED_TRACE(page);
        standin::reset();
        state.current_page = page;
        state.capture_active = 1;
        state.enter_request = state.up_request = state.down_request = 1;
        pass();
        EXPECT_EQ(state.enter_request, 0);
        EXPECT_EQ(state.up_request, 0);
        EXPECT_EQ(state.down_request, 0);
        const auto names = standin::call_names();
        const bool page_drawn = page == PAGE_AIRPORT || page == PAGE_NAVAID;
        // Another page value gives a cleared surface with the band and nothing else.
        EXPECT_EQ(std::count(names.begin(), names.end(), "GdipGraphicsClear"), 1);
        EXPECT_EQ(std::count(names.begin(), names.end(), "GdipFillPolygonI"), 1);
        EXPECT_EQ(std::count(names.begin(), names.end(), "GdipCreateFontFamilyFromName"),
                  page_drawn ? 1 : 0);
        EXPECT_EQ(!standin::texts_drawn().empty(), page_drawn);
    }
}

TEST_F(Display, WithoutADeviceContextTheRequestsWaitForAPassThatDraws) {
    fill_runways(6);
    state.down_request = 1;
    state.enter_request = 1;
    draw_display(nullptr, &size);
    draw_display(device_context, nullptr);
    EXPECT_TRUE(standin::calls().empty());
    EXPECT_EQ(state.down_request, 1);
    EXPECT_EQ(state.enter_request, 1);
    EXPECT_EQ(painter.surface_width, 0);

    pass();
    EXPECT_EQ(state.runways.cursor_line, 2);
    EXPECT_EQ(state.runways.tuned_line, 2);
    EXPECT_EQ(state.tuning_request, TUNE_RUNWAY_ILS);
    EXPECT_EQ(state.down_request, 0);
}

TEST_F(Display, AGraphicsThatCannotBeMadeDrawsNothingAndKeepsTheRequests) {
    struct failure {
        const char* function;
        std::int64_t result;
        std::vector<std::string> calls;
    };
    const failure failures[] = {
        {"GdipAlloc", 0, {"GdipAlloc"}},
        {"GdipCreateFromHDC", Gdiplus::OutOfMemory, {"GdipAlloc", "GdipCreateFromHDC", "GdipFree"}},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.function);
        standin::reset();
        fill_runways(6);
        state.up_request = state.down_request = 1;
        standin::script_result(f.function, f.result);
        pass();
        EXPECT_EQ(standin::call_names(), f.calls);
        EXPECT_EQ(state.up_request, 1);
        EXPECT_EQ(state.down_request, 1);
        EXPECT_EQ(state.runways.cursor_line, 1);
        EXPECT_EQ(standin::live_gdiplus_allocations(), 0);
        EXPECT_EQ(standin::live_gdiplus_objects(), 0);
    }
}

// Without "Courier New" the system's fixed-pitch family draws the same
// texts at the same places and size; only the family's creation differs.
TEST_F(Display, WithoutTheFontFamilyTheFixedPitchFamilyDrawsTheSameTexts) {
    fill_runways(2);
    state.capture_active = 1;
    pass();
    const std::vector<std::string> normal = calls_since();
    std::vector<std::string> normal_texts;
    for (const standin::drawn_text& t : standin::texts_drawn())
        normal_texts.push_back(std::to_string(t.x) + " " + std::to_string(t.y) + " " + t.text);

    standin::reset();
    device_context = standin::create_device_context();
    standin::script_result("GdipCreateFontFamilyFromName", Gdiplus::FontFamilyNotFound);
    pass();
    std::vector<std::string> fallback = calls_since();
    std::vector<std::string> fallback_texts;
    for (const standin::drawn_text& t : standin::texts_drawn())
        fallback_texts.push_back(std::to_string(t.x) + " " + std::to_string(t.y) + " " + t.text);
    EXPECT_EQ(fallback_texts, normal_texts);
    ASSERT_EQ(normal_texts.size(), 6u);

    const auto family = std::find(fallback.begin(), fallback.end(),
                                  "GdipCreateFontFamilyFromName(L\"Courier New\", null)");
    ASSERT_NE(family, fallback.end());
    ASSERT_NE(family + 1, fallback.end());
    EXPECT_EQ((family + 1)->rfind("GdipGetGenericFontFamilyMonospace(", 0), 0u) << *(family + 1);
    fallback.erase(family + 1);
    EXPECT_EQ(fallback, normal);
    EXPECT_EQ(standin::live_gdiplus_objects(), 0);
}

TEST_F(Display, WithoutAnyFixedPitchFamilyTheTextsAreMissingButBandAndBoxAreDrawn) {
    fill_runways(2);
    state.capture_active = 1;
    standin::script_result("GdipCreateFontFamilyFromName", Gdiplus::FontFamilyNotFound);
    standin::script_result("GdipGetGenericFontFamilyMonospace", Gdiplus::FontFamilyNotFound);
    pass();
    EXPECT_TRUE(standin::texts_drawn().empty());
    const auto names = standin::call_names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "GdipFillPolygonI"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "GdipDrawLinesI"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "GdipDrawLineI"), 4);
    // Every text is still attempted; only the font's and family's deletion has nothing to do.
    EXPECT_EQ(std::count(names.begin(), names.end(), "GdipDrawString"), 6);
    EXPECT_EQ(std::count(names.begin(), names.end(), "GdipDeleteFont"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "GdipDeleteFontFamily"), 0);
    EXPECT_EQ(standin::live_gdiplus_objects(), 0);
}

TEST_F(Display, AnyObjectThatFailsLeavesOnlyItsOwnPartMissing) {
    // What a pass with the band makes of each kind: the band's brush and the
    // two page brushes, the band's pen and the box pen, one family, one font.
    const struct {
        const char* creation;
        int made;
    } kinds[] = {{"GdipCreateSolidFill", 3},
                 {"GdipCreatePen1", 2},
                 {"GdipCreateFontFamilyFromName", 1},
                 {"GdipCreateFont", 1}};
    for (const auto& [creation, made] : kinds)
        for (int nth = 1; nth <= made; ++nth)
            for (const std::int32_t page : {PAGE_AIRPORT, PAGE_NAVAID}) {
                SCOPED_TRACE(std::string(creation) + " #" + std::to_string(nth) + " on page " +
                             std::to_string(page));
                standin::reset();
                state = gauge_state{};
                fill_runways(6);
                state.capture_active = 1;
                state.current_page = page;
                fill_navaids(3);
                state.down_request = 1;
                // Let nth - 1 creations of the kind succeed, then fail one.
                standin::script_result(creation, Gdiplus::Ok, nth - 1);
                standin::script_result(creation, Gdiplus::OutOfMemory);
                pass();
                const auto made_calls = standin::call_names();
                ASSERT_GE(std::count(made_calls.begin(), made_calls.end(), creation), nth)
                    << "the failure was never reached";
                EXPECT_EQ(standin::live_gdiplus_objects(), 0);
                EXPECT_EQ(standin::live_gdiplus_allocations(), 0);
                EXPECT_EQ(state.down_request, 0);
                const auto names = standin::call_names();
                // The Graphics object still goes first, the band's objects after it.
                const auto graphics_deleted =
                    std::find(names.begin(), names.end(), "GdipDeleteGraphics");
                ASSERT_NE(graphics_deleted, names.end());
                const std::vector<std::string> after(graphics_deleted + 1, names.end());
                for (const auto& name : after)
                    EXPECT_TRUE(name == "GdipFree" || name == "GdipDeletePen" ||
                                name == "GdipDeleteBrush")
                        << name;
                // The list rules do not depend on the drawing objects.
                EXPECT_EQ(
                    page == PAGE_NAVAID ? state.navaids.cursor_line : state.runways.cursor_line, 2);
            }
}

TEST_F(Display, StatusesOfDrawingCallsChangeNothing) {
    const auto run = [&](bool failing) {
        standin::reset();
        state = gauge_state{};
        fill_runways(6);
        state.capture_active = 1;
        state.down_request = 1;
        if (failing)
            for (const char* call :
                 {"GdipSetSmoothingMode", "GdipGraphicsClear", "GdipScaleWorldTransform",
                  "GdipFillPolygonI", "GdipDrawLinesI", "GdipDrawLineI", "GdipDrawString",
                  "GdipResetWorldTransform"})
                standin::script_result(call, Gdiplus::GenericError, 100);
        pass();
        return std::make_pair(standin::call_names(), state.runways.cursor_line);
    };
    const auto failing = run(true);
    EXPECT_EQ(failing, run(false));
    EXPECT_EQ(failing.second, 2);
}

TEST_F(Display, ARequestActsOnThePageShownInThePassThatDraws) {
    fill_runways(6);
    fill_navaids(6);
    state.runways.cursor_line = 3;
    state.navaids.cursor_line = 3;
    state.up_request = 1;             // PREV on the airport page ...
    state.current_page = PAGE_NAVAID; // ... then NAV before the next pass
    draw_display(nullptr, &size);     // a pass that does not draw changes nothing
    pass();
    EXPECT_EQ(state.navaids.cursor_line, 2);
    EXPECT_EQ(state.runways.cursor_line, 3);
    state.current_page = PAGE_AIRPORT;
    pass();
    EXPECT_EQ(state.runways.cursor_line, 3);
}

} // namespace
} // namespace display_test
