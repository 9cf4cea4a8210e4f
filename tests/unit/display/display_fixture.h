// A display on a surface of the stand-in: one call of `pass()` is one draw
// pass of the V2 screen, with gauge_state and the stand-in fresh per test.
#pragma once

#include "display/display_painter.h"
#include "display/display_grid.h"
#include "display/drawing_style.h"
#include "state/gauge_state.h"
#include "module_test.h"
#include "standin/control.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace display_test {

using namespace vostrel;

class Display : public vostrel::testing::ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        // The data files are not there: a load request finds nothing.
        set_sim_root("Z:\\nonexistent-sim-root");
        device_context = standin::create_device_context();
    }

    void pass() { draw_display(device_context, &size); }

    // The calls of the passes since `first`, with the addresses of buffers
    // and handles that change from run to run left out.
    static std::vector<std::string> calls_since(std::size_t first = 0) {
        std::vector<std::string> out;
        static const std::regex address("0x[0-9A-F]+");
        for (const std::string& call : standin::call_texts(first))
            out.push_back(std::regex_replace(call, address, "ADDR"));
        return out;
    }

    // The texts drawn on list lines 1 to 4 (index 0 is the header).
    static std::vector<const standin::drawn_text*> list_lines() {
        std::vector<const standin::drawn_text*> lines;
        for (const auto& t : standin::texts_drawn())
            if (t.x == 0 && t.y >= LINE_PITCH && t.y <= LINE_PITCH * LIST_LINES)
                lines.push_back(&t);
        return lines;
    }

    // The list line drawn in the highlight colour in the last pass, 0 for none.
    static int highlighted_line() {
        int line = 0;
        for (const auto* t : list_lines())
            if (t->argb == HIGHLIGHT_COLOR) line = static_cast<int>(t->y) / LINE_PITCH;
        return line;
    }

    static std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const auto& t : standin::texts_drawn())
            out.push_back(t.text);
        return out;
    }

    static void fill_runways(int count) {
        for (int n = 1; n <= count; ++n)
            state.runways.table[n] = {
                "R" + std::to_string(n), 1000 * n, "L", "110.30", 10.0 * n, 10.0 * n};
        state.runways.count = count;
        state.runways.top = 1;
        state.loaded_ident = "KXYZ";
        state.airport_elevation = "13";
    }

    static void fill_navaids(int count, const char* type = "VOR") {
        for (int n = 1; n <= count; ++n)
            state.navaids.table[n] = {"KXYZ", "N" + std::to_string(n), "113.70", type};
        state.navaids.count = count;
        state.navaids.top = 1;
    }

    HDC device_context = nullptr;
    PIXPOINT size{288, 119};
};

} // namespace display_test
