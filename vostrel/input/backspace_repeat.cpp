#include "input/backspace_repeat.h"

#include "state/keyboard_values.h"

namespace vostrel {

namespace {

// SPI_GETKEYBOARDDELAY: 0 to 3, a quarter second more for each step.
DWORD repeat_delay_ms() {
    UINT setting = 0;
    if (!SystemParametersInfoA(SPI_GETKEYBOARDDELAY, 0, &setting, 0) || setting > 3)
        return DEFAULT_REPEAT_DELAY_MS;
    return 250 * (setting + 1);
}

// SPI_GETKEYBOARDSPEED: 0 (about 2.5 a second) to 31 (about 30 a second),
// evenly between; as a whole number of milliseconds between two repeats.
DWORD repeat_interval_ms() {
    DWORD setting = 0;
    if (!SystemParametersInfoA(SPI_GETKEYBOARDSPEED, 0, &setting, 0) || setting > 31)
        return DEFAULT_REPEAT_INTERVAL_MS;
    // 1000 / (2.5 + setting * 27.5 / 31) ms, in whole numbers: 31 * 2000 /
    // (155 + 55 * setting), rounded to the nearest.
    const DWORD divisor = 155 + 55 * setting;
    return (62000 + divisor / 2) / divisor;
}

} // namespace

std::size_t backspace_removals(bool newly_pressed) {
    const DWORD now = GetTickCount();
    backspace_repeat& r = keyboard.backspace;
    if (newly_pressed) {
        r.interval_ms = repeat_interval_ms();
        r.next_ms = now + repeat_delay_ms();
        return 1;
    }
    // The clock wraps after 49.7 days; differences in unsigned arithmetic
    // stay right across the wrap.
    const DWORD since_due = now - r.next_ms;
    // Not due yet, or held since before any poll saw it pressed.
    if (since_due >= 0x80000000u || r.interval_ms == 0) return 0;
    const DWORD due = since_due / r.interval_ms + 1;
    r.next_ms += due * r.interval_ms;
    return due;
}

} // namespace vostrel
