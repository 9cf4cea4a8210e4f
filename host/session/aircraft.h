// The hosts' small simulated aircraft behind the panel services: the module
// variables the gauges read, the flap handle the flap gauge commands and the
// three radios the display tunes. This is the host's own behaviour, enough to
// preview gauges with; it is not the simulator's flight model.
#pragma once

#include "panel.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace host {

// Module variable of the flap handle and the handle positions of the four
// flap settings that the flap events select.
inline constexpr ID32 VAR_FLAP_HANDLE = 328;
inline constexpr ID32 KEY_FLAPS_UP = 0x1003B;
inline constexpr ID32 KEY_FLAPS_1 = 0x1003D;
inline constexpr ID32 KEY_FLAPS_2 = 0x1003F;
inline constexpr ID32 KEY_FLAPS_DOWN = 0x10043;
inline constexpr FLOAT64 FLAP_HANDLE_SETTINGS[] = {0.0, 5461.0, 10922.0, 16383.0};

// Radio events: NAV1 frequency (binary-coded decimal, MHz x 100), OBS1 course
// (whole degrees), ADF frequency (binary-coded decimal kHz).
inline constexpr ID32 KEY_NAV1_SET = 65708;
inline constexpr ID32 KEY_OBS1_SET = 65716;
inline constexpr ID32 KEY_ADF_SET = 65714;

class aircraft {
public:
    // Applies a key event; false, and nothing changed, for an event this
    // aircraft does not know.
    bool trigger_key_event(ID32 event_id, UINT32 value);

    // Refreshes the record's value from the variable of its id; a variable
    // nobody has set reads 0.
    void lookup_var(MODULE_VAR& var) const;
    void set_variable(ID32 id, FLOAT64 value);
    FLOAT64 variable(ID32 id) const;

    // "NAV1 110.30 MHz", "OBS1 243", "ADF 352 kHz", in this order; a radio no
    // event has set reads "not set".
    std::vector<std::string> radio_lines() const;

private:
    std::map<ID32, FLOAT64> variables_;
    std::optional<UINT32> nav1_bcd_;
    std::optional<UINT32> obs1_degrees_;
    std::optional<UINT32> adf_bcd_;
};

// The decimal number a binary-coded decimal value stands for; nothing when a
// digit is above 9.
std::optional<UINT32> bcd_to_number(UINT32 bcd);

} // namespace host
