#include "tuning/tuning.h"

#include "state/panel_services.h"
#include "service_call.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace vostrel {

namespace {

constexpr std::size_t TUNING_BUFFER_SIZE = 10;
constexpr std::size_t FREQUENCY_CHARACTERS = 6;
constexpr std::size_t POINT_INDEX = 3;

using tuning_buffer = char[TUNING_BUFFER_SIZE];

// The first six characters of the text into a zero-filled buffer; at most
// six, so the buffer always keeps its terminator.
void copy_frequency(const text& frequency, tuning_buffer& digits) {
    std::memset(digits, 0, TUNING_BUFFER_SIZE);
    std::memcpy(digits, frequency.data(), std::min(frequency.size(), FREQUENCY_CHARACTERS));
}

bool is_space(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The next whitespace-separated word at or after `at` into `word`; `at` moves
// behind it. The word stays empty when there is none.
void read_word(const char*& at, tuning_buffer& word) {
    while (*at != '\0' && is_space(*at))
        ++at;
    std::size_t length = 0;
    while (*at != '\0' && !is_space(*at) && length + 1 < TUNING_BUFFER_SIZE)
        word[length++] = *at++;
}

void send_key_event(std::uint32_t event, std::uint32_t value) {
    panel::call_service(panels(), &PANELS::trigger_key_event, event, value);
}

std::uint32_t bcd(std::int32_t value) {
    return static_cast<std::uint32_t>(recode_digits(static_cast<std::uint32_t>(value), 10, 16));
}

// The entry on the list's tuned line, top + tuned line - 1, or null when
// that names no slot of its table at all.
template <typename Entry, std::size_t Slots>
const Entry* tuned_entry(const entry_list<Entry, Slots>& list) {
    const std::int64_t n = std::int64_t{list.top} + list.tuned_line - 1;
    if (n < 1 || n >= static_cast<std::int64_t>(Slots)) return nullptr;
    return &list.table[n];
}

void tune_runway_ils() {
    const runway_entry* e = tuned_entry(state.runways);
    if (e == nullptr) return;
    const std::int32_t digits = frequency_digits(e->frequency);
    const std::int32_t course = whole_degrees_toward_zero(e->course);
    if (course != 0) send_key_event(KEY_VOR1_SET, static_cast<std::uint32_t>(course));
    if (digits != 0) send_key_event(KEY_NAV1_RADIO_SET, bcd(digits));
}

void tune_navaid_vor() {
    const navaid_entry* e = tuned_entry(state.navaids);
    if (e == nullptr) return;
    const std::int32_t digits = frequency_digits(e->frequency);
    if (digits != 0) send_key_event(KEY_NAV1_RADIO_SET, bcd(digits));
}

void tune_navaid_ndb() {
    const navaid_entry* e = tuned_entry(state.navaids);
    if (e == nullptr) return;
    const std::int32_t kilohertz = kilohertz_digits(e->frequency);
    if (kilohertz != 0) send_key_event(KEY_ADF_SET, bcd(kilohertz));
}

} // namespace

std::int32_t recode_digits(std::uint32_t value, std::uint32_t base, std::int32_t factor) {
    const std::uint32_t q = value / base;
    const std::uint32_t r = value % base;
    if (q == 0 && r == 0) return 0;
    const auto higher = static_cast<std::uint32_t>(recode_digits(q, base, factor));
    return static_cast<std::int32_t>(r + static_cast<std::uint32_t>(factor) * higher);
}

std::int32_t frequency_digits(const text& frequency) {
    tuning_buffer digits;
    tuning_buffer first = {};
    tuning_buffer second = {};
    copy_frequency(frequency, digits);
    // In "110.30" this is the point; whatever stands there is overwritten.
    digits[POINT_INDEX] = ' ';
    const char* at = digits;
    read_word(at, first);
    read_word(at, second);
    std::memset(digits, 0, TUNING_BUFFER_SIZE);
    // Two words from six characters, one of them a blank, fit the buffer.
    std::strcpy(digits, first);
    std::strcat(digits, second);
    return std::atoi(digits);
}

std::int32_t kilohertz_digits(const text& frequency) {
    tuning_buffer digits;
    copy_frequency(frequency, digits);
    return std::atoi(digits);
}

void tune_radio(std::int32_t request) {
    switch (request) {
    case TUNE_RUNWAY_ILS:
        tune_runway_ils();
        break;
    case TUNE_NAVAID_VOR:
        tune_navaid_vor();
        break;
    case TUNE_NAVAID_NDB:
        tune_navaid_ndb();
        break;
    default:
        break;
    }
    state.tuning_request = 0;
}

void check_tuning_request() {
    if (state.tuning_request > 0) tune_radio(state.tuning_request);
}

} // namespace vostrel
