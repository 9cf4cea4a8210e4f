// The real vostrel.gau's picture under Wine's GDI+, checked by colour in
// regions of the screen so that font rendering details do not matter:
//
//     display_pixels ROOT MODULE_PATH
//
// ROOT becomes the simulator root (made fresh); a BMP of every checked
// picture is left there.
#include "check.h"
#include "display_session.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace display_session;

namespace {

const rgb INPUT_BAND{128, 0, 128};
const rgb TEXT{91, 229, 167};
const rgb HIGHLIGHT{233, 183, 62};

// A rectangle in display units (239 x 78 onto the 288 x 119 screen).
struct region {
    double x0, y0, x1, y1;
};
const region WHOLE{0, 0, 239, 78};

struct tally {
    int matching = 0;
    int total = 0;
};

bool close_to(rgb a, rgb b) {
    return std::abs(a.r - b.r) <= 24 && std::abs(a.g - b.g) <= 24 && std::abs(a.b - b.b) <= 24;
}

tally count(const session& s, region r, rgb colour) {
    tally t;
    const int x0 = static_cast<int>(r.x0 * SCREEN_WIDTH / 239.0 + 0.5);
    const int x1 = static_cast<int>(r.x1 * SCREEN_WIDTH / 239.0 + 0.5);
    const int y0 = static_cast<int>(r.y0 * SCREEN_HEIGHT / 78.0 + 0.5);
    const int y1 = static_cast<int>(r.y1 * SCREEN_HEIGHT / 78.0 + 0.5);
    for (int y = y0; y < y1 && y < SCREEN_HEIGHT; ++y)
        for (int x = x0; x < x1 && x < SCREEN_WIDTH; ++x) {
            ++t.total;
            t.matching += close_to(s.pixel(x, y), colour);
        }
    return t;
}

void check_pixels(const char* what, bool ok, tally t) {
    if (ok) std::printf("ok   %s (%d of %d pixels)\n", what, t.matching, t.total);
    check::that(ok, std::string(what) + " (" + std::to_string(t.matching) + " of " +
                        std::to_string(t.total) + " pixels)");
}

void at_least(const session& s, const char* what, region r, rgb colour, int pixels) {
    const tally t = count(s, r, colour);
    check_pixels(what, t.matching >= pixels, t);
}

void share_at_least(const session& s, const char* what, region r, rgb colour, double share) {
    const tally t = count(s, r, colour);
    check_pixels(what, t.total > 0 && t.matching >= share * t.total, t);
}

void none(const session& s, const char* what, region r, rgb colour) {
    const tally t = count(s, r, colour);
    check_pixels(what, t.matching == 0, t);
}

region list_text(int line) {
    return {34, 12.0 * line, 200, 12.0 * line + 11};
}

// At load: the header "APT:" and the input line "> ", no band.
void test_picture_at_load(session& s, const std::string& root) {
    s.frame();
    s.save_bitmap(root + "\\1-load.bmp");
    at_least(s, "header APT: in the highlight colour", {0, 0, 40, 11}, HIGHLIGHT, 15);
    none(s, "no text colour in the header band", {0, 0, 239, 11}, TEXT);
    at_least(s, "input line > in the text colour", {0, 61, 12, 74}, TEXT, 5);
    none(s, "no band before capture", WHOLE, INPUT_BAND);
}

// KBD: the band lies under the input line while capture is on, the typed
// letters on it.
bool test_capture_band_and_typing(session& s, const std::string& root) {
    if (!s.click_capture_toggle()) return false;
    s.frame();
    s.save_bitmap(root + "\\2-capture.bmp");
    share_at_least(s, "band in its colour right of the input text", {30, 63, 232, 72}, INPUT_BAND,
                   0.95);
    none(s, "no band colour above the band", {0, 0, 239, 59}, INPUT_BAND);
    none(s, "no band colour right of x = 236", {237.5, 61, 239, 74}, INPUT_BAND);

    for (WORD key : {SCAN_K, SCAN_X, SCAN_Y, SCAN_W})
        s.type(key);
    s.save_bitmap(root + "\\3-typed.bmp");
    at_least(s, "typed KXYW on the band", {17, 61, 60, 74}, TEXT, 20);
    return true;
}

// Enter ends capture and loads KXYW in the same pass: header, four runway
// lines, the cursor box on line 1.
void test_enter_loads_the_airport(session& s, const std::string& root) {
    s.press(SCAN_RETURN);
    s.frame();
    s.release(SCAN_RETURN);
    s.frame();
    s.save_bitmap(root + "\\4-loaded.bmp");
    none(s, "no band after capture", WHOLE, INPUT_BAND);
    at_least(s, "loaded header reaches past APT:", {45, 0, 170, 11}, HIGHLIGHT, 40);
    none(s, "no text colour in the header band", {0, 0, 239, 11}, TEXT);
    for (int line = 1; line <= 4; ++line) {
        const std::string what = "runway line " + std::to_string(line) + " in the text colour";
        at_least(s, what.c_str(), list_text(line), TEXT, 40);
        none(s, ("no highlight on line " + std::to_string(line)).c_str(), list_text(line),
             HIGHLIGHT);
    }
    share_at_least(s, "cursor box right edge on line 1", {27.4, 15, 28.6, 23}, TEXT, 0.75);
    share_at_least(s, "cursor box top edge on line 1", {2, 12.6, 26, 13.4}, TEXT, 0.75);
    none(s, "no cursor box edge on line 2", {27.4, 27, 28.6, 35}, TEXT);
    none(s, "nothing below the input line", {0, 76, 239, 78}, TEXT);
}

// ENTER with nothing typed marks line 1; the next pass tunes.
bool test_enter_marks_and_tunes(session& s, const std::string& root) {
    if (!s.click_enter()) return false;
    s.frame();
    s.save_bitmap(root + "\\5-marked.bmp");
    at_least(s, "marked line 1 in the highlight colour", list_text(1), HIGHLIGHT, 40);
    none(s, "no text colour on the marked line", list_text(1), TEXT);
    at_least(s, "line 2 still in the text colour", list_text(2), TEXT, 40);
    s.frame();
    check_pixels("the marked runway is tuned in the next pass", s.key_events() > 0,
                 {s.key_events(), 0});
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::printf("usage: display_pixels ROOT MODULE_PATH\n");
        return 2;
    }
    const std::string root = argv[1];
    session s;
    if (!s.open(root, argv[2])) return 1;

    // One display, step by step: each test goes on from the picture the one before left.
    test_picture_at_load(s, root);
    if (!test_capture_band_and_typing(s, root)) return 1;
    test_enter_loads_the_airport(s, root);
    if (!test_enter_marks_and_tunes(s, root)) return 1;

    s.close();
    std::printf("%d failed\n", check::failures);
    return check::exit_code();
}
