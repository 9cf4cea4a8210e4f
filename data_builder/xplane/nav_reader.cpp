#include "xplane/nav_reader.h"

#include "system/input_file.h"
#include "xplane/file_header.h"
#include "xplane/row_layout.h"
#include "xplane/row_values.h"

#include <cmath>

namespace data_builder {

namespace {

const file_kind NAV_DAT{"nav.dat", "AptXP", "apt.dat", {810, 1100, 1150, 1200}};
// FlightGear's per-airport corrections mark their rows of the 810 layout "1000 Version".
const file_kind NAV_CORRECTION{"nav.dat", "AptXP", "apt.dat", {810, 1000, 1100, 1150, 1200}};

enum row : int { NDB = 2, VOR = 3, ILS_LOCALIZER = 4, LOCALIZER_ONLY = 5, END_OF_FILE = 99 };

// Columns every row read here has: code, latitude, longitude, elevation,
// frequency, range, a row-specific value, identifier.
enum column : int {
    LATITUDE = 1,
    LONGITUDE = 2,
    FREQUENCY = 4,
    BEARING = 6,
    IDENT = 7,
    AIRPORT = 8
};
constexpr int NAVAID_COLUMNS = 8;
// A localizer's bearing column: below 360, or from version 1150 on 360 times
// a magnetic course of at most 360 plus a bearing below 360.
constexpr double MAX_BEARING = 360.0 * 361;

// The frequencies the radios take: 108.00 to 117.95 MHz, 100 to 1799 kHz.
bool is_vhf(double f) {
    return f >= 10800 && f <= 11795 && f == std::floor(f);
}
bool is_lf(double f) {
    return f >= 100 && f < 1800;
}

// VHF radios tune in 50 kHz steps: a frequency between two channels (a few
// files give 110.09 MHz for 110.10) is put on the nearest one. In 10 kHz
// units a frequency is never halfway between two.
constexpr int CHANNEL = 5;
int on_channel_grid(int frequency) {
    return (frequency + CHANNEL / 2) / CHANNEL * CHANNEL;
}

class nav_parser {
public:
    nav_parser(const std::string& path, read_counts& summary, const file_kind& kind)
        : path_(path), summary_(summary), kind_(kind) {}

    bool line(std::string_view text, long number) {
        if (number <= 2) {
            check_header_line(kind_, path_, text, number, data_.header);
            version_ = data_.header.version;
            return true;
        }
        text = trim_blanks(text);
        switch (int code = row_code(text)) {
        case NDB:
        case VOR:
            add_navaid(text, number, code == VOR ? navaid_kind::vor : navaid_kind::ndb);
            break;
        case ILS_LOCALIZER:
        case LOCALIZER_ONLY:
            add_localizer(text, number,
                          code == ILS_LOCALIZER ? localizer_kind::ils : localizer_kind::loc);
            break;
        case END_OF_FILE:
            return false;
        default:
            break;
        }
        return true;
    }

    navigation_data finish() { return std::move(data_); }

private:
    void add_navaid(std::string_view text, long number, navaid_kind kind) {
        columns row(text, NAVAID_COLUMNS);
        if (row.size() < NAVAID_COLUMNS) return reject(number, reason::MISSING_COLUMNS);
        point_or_reason p = read_point(row, LATITUDE, LONGITUDE);
        if (p.error != nullptr) return reject(number, p.error);
        auto frequency = to_number(row[FREQUENCY]);
        if (!frequency) return reject(number, reason::NOT_A_NUMBER);
        if (!(kind == navaid_kind::vor ? is_vhf(*frequency) : is_lf(*frequency)))
            return reject(number, reason::FREQUENCY);
        if (!is_letters_and_digits(row[IDENT])) return reject(number, reason::IDENT);
        // An NDB on a fraction of a kHz is written as the ADF takes it: whole kHz.
        int whole = static_cast<int>(*frequency);
        if (kind == navaid_kind::vor) whole = channel(whole, row[IDENT], number);
        data_.navaids.push_back({to_upper(row[IDENT]), kind, whole, {p.latitude, p.longitude}});
        ++summary_.navaids_read;
    }

    void add_localizer(std::string_view text, long number, localizer_kind kind) {
        const int runway = localizer_runway_column(version_);
        columns row(text, LOCALIZER_LAYOUT_COLUMNS);
        if (row.size() < runway + 1) return reject(number, reason::MISSING_COLUMNS);
        const row_layout layout = check_localizer_row(row, version_);
        if (layout.fit == row_fit::other_layout)
            throw build_error(path_ + ": the rows are not laid out as version " +
                              std::to_string(version_) + " says (line " + std::to_string(number) +
                              ": " + layout.why + ")");
        if (layout.fit == row_fit::no_region) return reject(number, reason::REGION);
        if (layout.fit == row_fit::no_designator) return reject(number, reason::RUNWAY);
        point_or_reason p = read_point(row, LATITUDE, LONGITUDE);
        if (p.error != nullptr) return reject(number, p.error);
        auto frequency = to_number(row[FREQUENCY]);
        auto bearing = to_number(row[BEARING]);
        if (!frequency || !bearing) return reject(number, reason::NOT_A_NUMBER);
        if (!is_vhf(*frequency)) return reject(number, reason::FREQUENCY);
        if (!(*bearing >= 0 && *bearing < MAX_BEARING)) return reject(number, reason::BEARING);
        localizer_bearing b = decode_localizer_bearing(*bearing, version_);
        data_.localizers.push_back({to_upper(row[IDENT]),
                                    to_upper(row[AIRPORT]),
                                    to_upper(row[runway]),
                                    kind,
                                    {p.latitude, p.longitude},
                                    channel(static_cast<int>(*frequency), row[IDENT], number),
                                    b.true_bearing,
                                    b.magnetic_course});
    }

    int channel(int frequency, std::string_view ident, long number) {
        const int on_grid = on_channel_grid(frequency);
        if (on_grid != frequency)
            summary_.put_on_grid(path_ + ':' + std::to_string(number) + ": " + std::string(ident) +
                                 ' ' + megahertz_text(frequency) + " is " +
                                 megahertz_text(on_grid));
        return on_grid;
    }

    void reject(long number, const char* why) { summary_.reject_line(path_, number, why); }

    const std::string& path_;
    read_counts& summary_;
    const file_kind& kind_;
    int version_ = 0;
    navigation_data data_;
};

} // namespace

localizer_bearing decode_localizer_bearing(double column, int version) {
    if (version < 1150) return {std::fmod(column, 360.0), std::nullopt};
    // 360 is written as 0 times 360 as often as 360 times: both are north.
    const double magnetic = std::floor(column / 360);
    return {column - 360 * magnetic, magnetic == 0 ? 360 : magnetic};
}

navigation_data read_navigation(const std::string& path, read_counts& summary, bool correction) {
    nav_parser parser(path, summary, correction ? NAV_CORRECTION : NAV_DAT);
    return parse_lines(path, parser, "nav.dat",
                       correction ? file_end::last_line : file_end::closing_row);
}

} // namespace data_builder
