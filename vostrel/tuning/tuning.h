// Radio tuning: the marked entry's frequency and course sent to the
// simulator as key events, one draw pass after a page asked for it.
#pragma once

#include "state/gauge_state.h"

#include <cstdint>

namespace vostrel {

inline constexpr std::uint32_t KEY_NAV1_RADIO_SET = 65708; // 0x100AC
inline constexpr std::uint32_t KEY_ADF_SET = 65714;        // 0x100B2
inline constexpr std::uint32_t KEY_VOR1_SET = 65716;       // 0x100B4, the OBS1 course

// First step of every draw pass: carries out a pending tuning request.
void check_tuning_request();

// Carries out one request and clears tuning_request, whatever was sent.
void tune_radio(std::int32_t request);

// Each digit of `value` in `base` becomes one digit in `factor`: with base 10
// and factor 16, 11030 becomes 0x11030. Wraps in 32 bits; `base` is at least 2.
std::int32_t recode_digits(std::uint32_t value, std::uint32_t base, std::int32_t factor);

// The NAV1 frequency text as one number: its first six characters with the
// fourth made a blank and the two words around it joined, 110.30 to 11030.
std::int32_t frequency_digits(const text& frequency);

// The ADF frequency text's leading whole number of kilohertz: 415.5 to 415.
std::int32_t kilohertz_digits(const text& frequency);

} // namespace vostrel
