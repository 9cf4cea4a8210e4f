// The cost of one draw pass of the real vostrel.gau under Wine's GDI+: the
// airport page with four runway lines, drawn PASSES times (default 2000).
//
//     display_draw_bench ROOT MODULE_PATH [PASSES]
#include "display_session.h"

#include <algorithm>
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
    for (int i = 0; i < 50; ++i)
        s.frame(); // warm up
    if (!s.shows_list_line(4)) {
        std::printf("the page does not show four runway lines: was KXYW loaded?\n");
        return 1;
    }

    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> micros;
    micros.reserve(passes);
    for (int i = 0; i < passes; ++i) {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        s.frame();
        QueryPerformanceCounter(&end);
        micros.push_back(1e6 * static_cast<double>(end.QuadPart - start.QuadPart) /
                         static_cast<double>(frequency.QuadPart));
    }
    s.save_bitmap(std::string(argv[1]) + "\\bench.bmp");
    s.close();

    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) { return micros[static_cast<std::size_t>(q * (passes - 1))]; };
    const double median = at(0.5);
    std::printf("passes %d\n", passes);
    std::printf("median_us %.1f\n", median);
    std::printf("p10_us %.1f\np90_us %.1f\np99_us %.1f\n", at(0.1), at(0.9), at(0.99));
    std::printf("share_of_60hz_frame %.2f%%\n", 100.0 * median / 16667.0);
    return 0;
}
