// vostrel.gau where an aircraft keeps gauges of its own: outside GAUGES and
// under another file name, loaded from there with the current directory in
// that folder, installed with the simulator root as the current directory.
// The keyboard must work there as in GAUGES:
//
//     moved_module_test ROOT MODULE_PATH
#include "check.h"
#include "display_session.h"

#include <cstdio>
#include <string>

using namespace display_session;

namespace {

// KXYW typed and Enter: the airport loads, its first runway on line 1; ENTER
// with nothing typed marks it, and the next pass tunes it.
void test_keys_typed_load_and_tune_the_airport(session& s) {
    s.frame();
    if (!check::that(s.click_capture_toggle(), "KBD clicked")) return;
    s.frame();
    for (WORD key : {SCAN_K, SCAN_X, SCAN_Y, SCAN_W})
        s.type(key);
    s.press(SCAN_RETURN);
    s.frame();
    s.release(SCAN_RETURN);
    s.frame();
    check::that(s.shows_list_line(1), "the typed airport is loaded: a runway on line 1");
    if (!check::that(s.click_enter(), "ENTER clicked")) return;
    s.frame();
    s.frame();
    check::that(s.key_events() > 0, "the marked runway is tuned");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::printf("usage: moved_module_test ROOT MODULE_PATH\n");
        return 2;
    }
    const std::string root = argv[1];
    std::string panel = root;
    CreateDirectoryA(root.c_str(), nullptr);
    for (const char* folder : {"SimObjects", "Airplanes", "Test Aircraft", "panel"}) {
        panel += std::string("\\") + folder;
        CreateDirectoryA(panel.c_str(), nullptr);
    }
    // Nothing of the module's in GAUGES, from this run or an earlier one.
    DeleteFileA((root + "\\GAUGES\\vostrel.gau").c_str());

    session s;
    if (!s.open(root, argv[2], {}, {panel + "\\display_v2.gau", panel})) return 1;
    check::that(GetFileAttributesA((root + "\\GAUGES\\vostrel.gau").c_str()) ==
                    INVALID_FILE_ATTRIBUTES,
                "no vostrel.gau in GAUGES");
    test_keys_typed_load_and_tune_the_airport(s);
    s.close();
    std::printf("%s\n", check::failures == 0 ? "ok" : "FAILED");
    return check::exit_code();
}
