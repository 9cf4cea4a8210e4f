// The real vostrel.gau driven as the simulator drives it, for the pixel test
// and the draw benchmark: a simulator root of its own with the module in
// GAUGES and a runway data file, the main window "FS98MAIN" in front, the V2
// screen backed by a 288 x 119 24-bit DIB section, keys pressed through
// SendInput so that the module's DirectInput device and hook see them.
#pragma once

#include "panel.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace display_session {

inline constexpr int SCREEN_WIDTH = 288;
inline constexpr int SCREEN_HEIGHT = 119;

// Scan codes of the keys the sessions type.
inline constexpr WORD SCAN_K = 0x25, SCAN_X = 0x2D, SCAN_Y = 0x15, SCAN_W = 0x11,
                      SCAN_RETURN = 0x1C;

// Airport KXYW, elevation 13, four runways: one list page full.
inline constexpr const char* RUNWAY_DATA =
    "KAAA 0 100 01_A_010_3000_108.10_010\n"
    "KXYW 0 13 09_X1_094_7000_110.30_092 27 18_LOC_180_5500_109.90_181 "
    "36_ILS_360_9000_111.10_000\n";

struct rgb {
    std::uint8_t r, g, b;
};

class session {
public:
    // Where the module's file is placed, and the current directory while it
    // loads: ROOT\GAUGES\vostrel.gau and ROOT unless given. The gauge is
    // installed with ROOT as the current directory either way.
    struct placement {
        std::string module_file;
        std::string load_directory;
    };
    // Builds the root below `root` and loads the module copied there. The
    // runway data file is RUNWAY_DATA, or a copy of `runway_file` when given.
    bool open(const std::string& root, const std::string& module_path,
              const std::string& runway_file = {}, const placement& where = {});
    void close();

    // One draw service (code 10) of V2, then the picture is complete in the DIB.
    void frame();
    void press(WORD scan_code);
    void release(WORD scan_code);
    // Press, frame, release, frame: a key typed between two polls.
    void type(WORD scan_code);
    bool click_capture_toggle();
    bool click_enter();
    bool click_next();
    // How the thread waits between two keys and passes: asleep, or busy as
    // the simulator's main thread is, which draws its frames between two
    // passes of the gauges (it goes through more memory than the caches
    // hold).
    enum class idle { sleeping, busy };
    void set_idle(idle how) { idle_ = how; }
    // Dispatches the thread's messages, waiting in between, as after each key.
    void pump();
    // The time of the last click's mouse function alone, in microseconds.
    double last_click_micros = 0.0;

    rgb pixel(int x, int y) const;
    // The device context the screen is drawn into, and the screen's bytes.
    HDC device_context() const { return dc_; }
    std::string screen_bytes() const;
    // Whether list line `line` (1 to 4) holds anything but black.
    bool shows_list_line(int line) const;
    // Writes the screen as a 24-bit BMP, for a look when a check fails.
    void save_bitmap(const std::string& path) const;

    // The key events the module has sent since open().
    int key_events() const;

private:
    bool click(int parent_x, int parent_y);
    void wait_a_while() const;

    idle idle_ = idle::sleeping;
    HWND window_ = nullptr;
    HMODULE module_ = nullptr;
    GAUGEHDR* v2_ = nullptr;
    ELEMENT_STATIC_IMAGE* screen_ = nullptr;
    HDC dc_ = nullptr;
    HBITMAP dib_ = nullptr;
    HGDIOBJ old_bitmap_ = nullptr;
    const std::uint8_t* bits_ = nullptr;
    IMAGE image_{};
    PANELS services_{};
};

} // namespace display_session
