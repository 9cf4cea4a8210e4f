#include "xplane/apt_reader.h"

#include "model/geodesy.h"
#include "system/input_file.h"
#include "xplane/file_header.h"
#include "xplane/row_layout.h"
#include "xplane/row_values.h"

#include <optional>

namespace data_builder {

namespace {

const file_kind APT_DAT{"apt.dat", "NavXP", "nav.dat", {850, 1000, 1050, 1100, 1130, 1200}};

enum row : int {
    LAND_AIRPORT = 1,
    SEAPLANE_BASE = 16,
    HELIPORT = 17,
    LAND_RUNWAY = 100,
    METADATA = 1302,
    END_OF_FILE = 99,
};

// Row 100: eight columns of the runway, then nine of each end, the first
// three of which are its designator, latitude and longitude.
constexpr int END_COLUMNS[2] = {8, 17};
constexpr int RUNWAY_COLUMNS = 20; // through the second end's longitude
// Ends closer than this have no heading; farther apart they are no runway
// (the longest are some 5 km, the display's length column holds 5 digits).
constexpr double MIN_RUNWAY_M = 1;
constexpr double MAX_RUNWAY_M = 30000;
constexpr const char* RUNWAY_LENGTH = "runway ends less than 1 m or more than 30 km apart";
// Airports lie between the Dead Sea's shore and some 15,000 ft.
constexpr double MIN_ELEVATION_FT = -2000;
constexpr double MAX_ELEVATION_FT = 30000;
// apt.dat marks a closed airport so before its name.
constexpr std::string_view CLOSED_MARK = "[X]";

class apt_parser {
public:
    apt_parser(const std::string& path, read_counts& summary) : path_(path), summary_(summary) {}

    bool line(std::string_view text, long number) {
        if (number <= 2) {
            check_header_line(APT_DAT, path_, text, number, data_.header);
            return true;
        }
        text = trim_blanks(text);
        switch (row_code(text)) {
        case LAND_AIRPORT:
            start_airport(text, number);
            break;
        case SEAPLANE_BASE:
            skip_airport("seaplane base");
            break;
        case HELIPORT:
            skip_airport("heliport");
            break;
        case LAND_RUNWAY:
            if (current_) add_runway(text, number);
            break;
        case METADATA:
            if (current_) read_metadata(text, number);
            break;
        case END_OF_FILE:
            finish_airport();
            return false;
        default:
            break;
        }
        return true;
    }

    airport_data finish() {
        finish_airport();
        return std::move(data_);
    }

private:
    void start_airport(std::string_view text, long number) {
        finish_airport();
        columns row(text, 6);
        if (row.size() < 5) return reject(number, reason::MISSING_COLUMNS);
        auto elevation = to_number(row[1]);
        if (!elevation) return reject(number, reason::NOT_A_NUMBER);
        if (!(*elevation >= MIN_ELEVATION_FT && *elevation <= MAX_ELEVATION_FT))
            return reject(number, reason::ELEVATION);
        // The identifier is checked at the airport's end: a `1302 icao_code`
        // row may still name the one the pilot types.
        current_.emplace();
        current_->file_ident = to_upper(row[4]);
        current_->elevation_ft = *elevation;
        current_->closed = row.rest(5).starts_with(CLOSED_MARK);
    }

    void add_runway(std::string_view text, long number) {
        columns row(text, RUNWAY_COLUMNS);
        if (row.size() < RUNWAY_COLUMNS) return reject(number, reason::MISSING_COLUMNS);
        runway r;
        for (int e = 0; e < 2; ++e) {
            std::string_view designator = row[END_COLUMNS[e]];
            if (designator.size() > 3 || !is_letters_and_digits(designator))
                return reject(number, reason::DESIGNATOR);
            point_or_reason p = read_point(row, END_COLUMNS[e] + 1, END_COLUMNS[e] + 2);
            if (p.error != nullptr) return reject(number, p.error);
            r.ends[e].designator = to_upper(designator);
            r.ends[e].threshold = {p.latitude, p.longitude};
        }
        const geodesic_line line = inverse(r.ends[0].threshold, r.ends[1].threshold);
        if (line.metres < MIN_RUNWAY_M || line.metres > MAX_RUNWAY_M)
            return reject(number, RUNWAY_LENGTH);
        r.length_m = line.metres;
        r.ends[0].true_heading = line.azimuth_from;
        r.ends[1].true_heading = line.azimuth_to;
        current_->runways.push_back(std::move(r));
    }

    // A value that is no region code or too long for an identifier is
    // left out: the runway line holds what the display can use.
    void read_metadata(std::string_view text, long number) {
        columns row(text, 3);
        const std::string_view value = row[2];
        if (row[1] == "region_code") {
            if (is_region_code(value))
                current_->region = to_upper(value);
            else
                summary_.metadata_left_out.add(path_ + ':' + std::to_string(number) +
                                               ": region_code of " + length_text(value));
        }
        if (row[1] == "icao_code") {
            if (is_letters_and_digits(value) && value.size() <= MAX_IDENT_LENGTH)
                icao_code_ = to_upper(value);
            else
                summary_.metadata_left_out.add(path_ + ':' + std::to_string(number) +
                                               ": icao_code of " + length_text(value));
        }
    }

    static std::string length_text(std::string_view value) {
        return std::to_string(value.size()) + (value.size() == 1 ? " character" : " characters");
    }

    void skip_airport(const char* why) {
        finish_airport();
        summary_.skip_airport(why);
    }

    // The ICAO code of `1302 icao_code` wins over row 1's identifier (which
    // may be a placeholder of the file's own): it is what charts and pilots
    // use. Row 1's is kept for the localizers that name the airport by it.
    void finish_airport() {
        if (!current_) return;
        if (!icao_code_.empty() && icao_code_ != current_->file_ident) {
            current_->ident = std::move(icao_code_);
        } else {
            current_->ident = std::move(current_->file_ident);
            current_->file_ident.clear();
        }
        if (!is_letters_and_digits(current_->ident))
            summary_.skip_airport("identifier not letters and digits");
        else if (current_->ident.size() > MAX_IDENT_LENGTH)
            summary_.skip_airport("identifier longer than 7 characters");
        else if (current_->runways.empty())
            summary_.skip_airport("no land runway");
        else
            data_.airports.push_back(std::move(*current_));
        current_.reset();
        icao_code_.clear();
    }

    void reject(long number, const char* why) { summary_.reject_line(path_, number, why); }

    const std::string& path_;
    read_counts& summary_;
    std::optional<airport> current_;
    std::string icao_code_; // of the current airport, from `1302 icao_code`
    airport_data data_;
};

} // namespace

airport_data read_airports(const std::string& path, read_counts& summary, bool correction) {
    apt_parser parser(path, summary);
    return parse_lines(path, parser, "apt.dat",
                       correction ? file_end::last_line : file_end::closing_row);
}

} // namespace data_builder
