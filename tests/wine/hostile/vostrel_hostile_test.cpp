// The real vostrel.gau under a simulator less kind than the plain host:
//
//     vostrel_hostile_test moved|fpu-modes ROOT MODULE_PATH
//
// moved: the module's file where an aircraft keeps gauges of its own,
// outside GAUGES and under another name, loaded from there with the current
// directory in that folder and installed with ROOT as the current directory;
// the keyboard must work there as in GAUGES.
// fpu-modes: the x87 at 24-bit precision (as Direct3D 9 sets it), rounding
// toward zero, and both; four spellings of the course 16777217, one per
// runway, are each tuned, and OBS1 must get 16777217 from every one.
#include "check.h"
#include "display_session.h"
#include "logging_services.h"

#include <float.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

using namespace display_session;

namespace {

// KBD, KXYW typed and Enter: the airport of the runway data is loaded.
void type_and_load_kxyw(session& s) {
    if (!check::that(s.click_capture_toggle(), "KBD clicked")) return;
    s.frame();
    for (WORD key : {SCAN_K, SCAN_X, SCAN_Y, SCAN_W})
        s.type(key);
    s.press(SCAN_RETURN);
    s.frame();
    s.release(SCAN_RETURN);
    s.frame();
}

void test_keys_work_from_another_folder_under_another_name(const std::string& root,
                                                           const char* module) {
    std::string panel = root;
    for (const char* folder : {"SimObjects", "Airplanes", "Test Aircraft", "panel"}) {
        panel += std::string("\\") + folder;
        CreateDirectoryA(panel.c_str(), nullptr);
    }
    // Nothing of the module's in GAUGES, from this run or an earlier one.
    const std::string in_gauges = root + "\\GAUGES\\vostrel.gau";
    DeleteFileA(in_gauges.c_str());
    session s;
    if (!check::that(s.open(root, module, {}, {panel + "\\display_v2.gau", panel}), "opened"))
        return;
    check::that(GetFileAttributesA(in_gauges.c_str()) == INVALID_FILE_ATTRIBUTES,
                "no vostrel.gau in GAUGES");
    s.frame();
    type_and_load_kxyw(s);
    check::that(s.shows_list_line(1), "the typed airport is loaded: a runway on line 1");
    // ENTER with nothing typed marks line 1; the next pass tunes it.
    check::that(s.click_enter(), "ENTER clicked");
    s.frame();
    s.frame();
    check::that(s.key_events() > 0, "the marked runway is tuned");
    s.close();
}

constexpr const char* COURSE_DATA =
    "KXYW 0 13 09_ILS_094_7000_110.30_16777217 27_ILS_274_7000_109.50_1.6777217E7 "
    "18_ILS_184_4200_110.10_167772170E-1 36_ILS_004_4200_110.90_16777217.4\n";
const std::string COURSE_SENT = "trigger_key_event 65716 16777217";

struct fpu_mode {
    const char* name;
    unsigned int value;
    unsigned int mask;
};

// KXYW loaded, then each of its four runways marked and tuned in `mode`.
void read_courses_in(session& s, const fpu_mode& mode) {
    logging_services::service_log.clear();
    const unsigned int before = _controlfp(0, 0);
    _controlfp(mode.value, mode.mask);
    type_and_load_kxyw(s);
    for (int runway = 1; runway <= 4; ++runway) {
        s.click_enter(); // marks the cursor's line; the next pass tunes it
        s.frame();
        s.click_next();
        s.frame();
    }
    const bool kept = (_controlfp(0, 0) & mode.mask) == (mode.value & mode.mask);
    _controlfp(before, _MCW_PC | _MCW_RC);
    check::that(kept, std::string(mode.name) + ": the mode stayed set");

    const auto sent = logging_services::lines("trigger_key_event 65716");
    const auto right = std::count(sent.begin(), sent.end(), COURSE_SENT);
    std::printf("%s: %d of %d courses sent as 16777217\n", mode.name, static_cast<int>(right),
                static_cast<int>(sent.size()));
    for (const std::string& line : sent)
        check::that(line == COURSE_SENT, std::string(mode.name) + ": " + line);
    check::that(right == 4, std::string(mode.name) + ": four courses sent");
}

void test_courses_read_alike_in_every_fpu_mode(const std::string& root, const char* module) {
    const std::string data = root + "\\courses.txt";
    std::ofstream(data, std::ios::binary) << COURSE_DATA;
    session s;
    if (!check::that(s.open(root, module, data), "opened")) return;
    s.frame();
    const fpu_mode modes[] = {{"24-bit precision", _PC_24, _MCW_PC},
                              {"rounding toward zero", _RC_CHOP, _MCW_RC},
                              {"both", _PC_24 | _RC_CHOP, _MCW_PC | _MCW_RC}};
    for (const fpu_mode& mode : modes)
        read_courses_in(s, mode);
    s.close();
}

} // namespace

int main(int argc, char** argv) {
    const struct {
        const char* name;
        void (*run)(const std::string& root, const char* module);
    } tests[] = {{"moved", test_keys_work_from_another_folder_under_another_name},
                 {"fpu-modes", test_courses_read_alike_in_every_fpu_mode}};
    for (const auto& test : tests) {
        if (argc != 4 || std::strcmp(argv[1], test.name) != 0) continue;
        CreateDirectoryA(argv[2], nullptr);
        test.run(argv[2], argv[3]);
        std::printf("%s\n", check::failures == 0 ? "ok" : "FAILED");
        return check::exit_code();
    }
    std::printf("usage: vostrel_hostile_test moved|fpu-modes ROOT MODULE_PATH\n");
    return 2;
}
