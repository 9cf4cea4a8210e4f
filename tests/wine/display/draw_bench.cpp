// The cost of one draw pass of the real vostrel.gau under Wine's GDI+: the
// airport page with four runway lines, drawn PASSES times (default 2000),
// beside its floor: the same GDI+ calls made directly (draw_floor.h) into the
// same surface. Module and floor passes alternate, so that both see the same
// machine; the floor must draw the very same picture, or the run fails.
//
//     display_draw_bench ROOT MODULE_PATH [PASSES]
#include "display_session.h"
#include "draw_floor.h"
#include "pass_timer.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace display_session;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::printf("usage: display_draw_bench ROOT MODULE_PATH [PASSES]\n");
        return 2;
    }
    const int passes = argc > 3 ? std::max(1, std::atoi(argv[3])) : 2000;
    session s;
    if (!s.open(argv[1], argv[2])) return 1;
    // Load KXYW: capture on, type, Enter.
    s.frame();
    s.click_capture_toggle();
    for (WORD key : {SCAN_K, SCAN_X, SCAN_Y, SCAN_W})
        s.type(key);
    s.press(SCAN_RETURN);
    s.frame();
    s.release(SCAN_RETURN);
    for (int i = 0; i < 50; ++i) {
        s.frame(); // warm up
        draw_floor_pass(s.device_context());
    }
    s.frame();
    if (!s.shows_list_line(4)) {
        std::printf("the page does not show four runway lines: was KXYW loaded?\n");
        return 1;
    }
    const std::string page = s.screen_bytes();
    draw_floor_pass(s.device_context());
    GdiFlush();
    if (s.screen_bytes() != page) {
        std::printf("the floor does not draw the module's picture (see floor.bmp, page.bmp)\n");
        s.save_bitmap(std::string(argv[1]) + "\\floor.bmp");
        s.frame();
        s.save_bitmap(std::string(argv[1]) + "\\page.bmp");
        return 1;
    }

    std::vector<double> module_micros, floor_micros;
    for (int i = 0; i < passes; ++i) {
        module_micros.push_back(micros_of([&] { s.frame(); }));
        floor_micros.push_back(micros_of([&] {
            draw_floor_pass(s.device_context());
            GdiFlush();
        }));
    }
    s.frame();
    s.save_bitmap(std::string(argv[1]) + "\\bench.bmp");
    s.close();

    const samples pass(std::move(module_micros));
    const samples floor(std::move(floor_micros));
    std::printf("passes %d\n", passes);
    std::printf("median_us %.1f\n", pass.median());
    std::printf("p10_us %.1f\np90_us %.1f\np99_us %.1f\n", pass.at(0.1), pass.at(0.9),
                pass.at(0.99));
    std::printf("share_of_60hz_frame %.2f%%\n", 100.0 * pass.median() / 16667.0);
    floor.print("floor");
    std::printf("ratio_to_floor %.3f\n", pass.median() / floor.median());
    return 0;
}
