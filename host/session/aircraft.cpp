#include "aircraft.h"

#include <cstdio>

namespace host {

std::optional<UINT32> bcd_to_number(UINT32 bcd) {
    UINT32 number = 0;
    UINT32 place = 1;
    for (int digit_index = 0; digit_index < 8; ++digit_index) {
        const UINT32 digit = bcd & 0xF;
        if (digit > 9) return std::nullopt;
        number += digit * place;
        place *= 10;
        bcd >>= 4;
    }
    return number;
}

bool aircraft::trigger_key_event(ID32 event_id, UINT32 value) {
    switch (event_id) {
    case KEY_FLAPS_UP:
        variables_[VAR_FLAP_HANDLE] = FLAP_HANDLE_SETTINGS[0];
        return true;
    case KEY_FLAPS_1:
        variables_[VAR_FLAP_HANDLE] = FLAP_HANDLE_SETTINGS[1];
        return true;
    case KEY_FLAPS_2:
        variables_[VAR_FLAP_HANDLE] = FLAP_HANDLE_SETTINGS[2];
        return true;
    case KEY_FLAPS_DOWN:
        variables_[VAR_FLAP_HANDLE] = FLAP_HANDLE_SETTINGS[3];
        return true;
    case KEY_NAV1_SET:
        nav1_bcd_ = value;
        return true;
    case KEY_OBS1_SET:
        obs1_degrees_ = value;
        return true;
    case KEY_ADF_SET:
        adf_bcd_ = value;
        return true;
    default:
        return false;
    }
}

void aircraft::lookup_var(MODULE_VAR& var) const {
    var.value = variable(var.id);
}

void aircraft::set_variable(ID32 id, FLOAT64 value) {
    variables_[id] = value;
}

FLOAT64 aircraft::variable(ID32 id) const {
    const auto found = variables_.find(id);
    return found != variables_.end() ? found->second : 0.0;
}

namespace {

std::string format(const char* pattern, auto... values) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// A value that is not binary-coded decimal is shown as it came.
std::string nav1_line(UINT32 bcd) {
    const std::optional<UINT32> n = bcd_to_number(bcd);
    if (!n) return format("NAV1 0x%X (not BCD)", bcd);
    return format("NAV1 %u.%02u MHz", *n / 100, *n % 100);
}

std::string adf_line(UINT32 bcd) {
    const std::optional<UINT32> n = bcd_to_number(bcd);
    if (!n) return format("ADF 0x%X (not BCD)", bcd);
    return format("ADF %u kHz", *n);
}

} // namespace

std::vector<std::string> aircraft::radio_lines() const {
    return {
        nav1_bcd_ ? nav1_line(*nav1_bcd_) : "NAV1 not set",
        obs1_degrees_ ? format("OBS1 %u", *obs1_degrees_) : "OBS1 not set",
        adf_bcd_ ? adf_line(*adf_bcd_) : "ADF not set",
    };
}

} // namespace host
