// The runway data file's reader (its line: data/runway_line_format.h).
#include "data/data_file.h"
#include "data/line_reader.h"
#include "data/data_line.h"
#include "data/number_conversion.h"
#include "data/runway_line_format.h"
#include "data/runway_reader.h"

#include <algorithm>
#include <array>
#include <limits>

namespace vostrel {

namespace {

// Positions from 1: field 1, the elevation, the runway fields.
constexpr std::size_t FIELDS_KEPT = FIRST_RUNWAY_FIELD - 1 + RUNWAY_FIELDS;

// Headings and courses are degrees that the display and the tuning cut to a
// whole 32-bit number, so a value beyond that range is held at its bound.
double degrees_of(std::string_view sub_field) {
    return std::clamp(to_decimal(sub_field), double{std::numeric_limits<std::int32_t>::min()},
                      double{std::numeric_limits<std::int32_t>::max()});
}

// The sub-fields of one runway field, numbered 1 to 6 as in the file. Sub-fields
// 1, 3, 4 and 5 keep the value of the previous runway field of the line
// unless this field gives them one; 2 and 6 start empty in every field.
struct runway_sub_fields {
    std::array<std::string_view, SUB_FIELDS + 1> value{};

    void take(std::span<char> field) {
        std::replace(field.begin(), field.end(), '_', ' ');
        value[2] = {};
        value[6] = {};
        std::string_view rest(field.data(), field.size());
        std::string_view sub_field;
        for (std::size_t position = 1; take_field(rest, sub_field); ++position)
            if (position <= SUB_FIELDS) value[position] = sub_field;
    }

    runway_entry entry() const {
        runway_entry e;
        e.designator = text(value[1]);
        e.length = to_whole(value[4]);
        e.label = text(value[2]);
        e.frequency = text(value[5]);
        e.heading = degrees_of(value[3]);
        e.course = degrees_of(value[6]);
        if (e.course == 0.0) e.course = e.heading;
        return e;
    }
};

// Fills the runway table and the header from the airport's line, whose
// identifier ends at `blank`. Everything is made aside first and then moved
// in, which cannot fail: a load that fails part-way (out of memory) leaves
// the airport on show as it was.
void load_airport(std::string_view line, std::size_t blank, const text& ident) {
    char buffer[LINE_PIECE_MAX];
    const std::span<char> prepared = prepare_line(line, std::span<char, LINE_PIECE_MAX>(buffer));

    // Fields 1 to 22 by position; positions the line does not reach stay empty.
    std::array<std::span<char>, FIELDS_KEPT + 1> fields{};
    std::string_view rest(prepared.data() + blank, prepared.size() - blank);
    std::string_view field;
    for (std::size_t position = 1; take_field(rest, field); ++position)
        if (position <= FIELDS_KEPT)
            fields[position] = prepared.subspan(
                static_cast<std::size_t>(field.data() - prepared.data()), field.size());

    std::array<runway_entry, MAX_RUNWAYS + 1> fresh;
    std::int32_t count = 0;
    runway_sub_fields sub_fields;
    for (std::size_t position = FIRST_RUNWAY_FIELD; position <= FIELDS_KEPT; ++position) {
        if (fields[position].empty()) continue;
        sub_fields.take(fields[position]);
        if (count >= MAX_RUNWAYS) continue;
        fresh[static_cast<std::size_t>(++count)] = sub_fields.entry();
    }
    text loaded_ident = ident;
    text elevation(fields[2].data(), fields[2].size());

    // Slots above the count keep what an earlier load left.
    std::move(fresh.begin() + 1, fresh.begin() + 1 + count, std::begin(state.runways.table) + 1);
    state.runways.count = count;
    state.loaded_ident = std::move(loaded_ident);
    state.airport_elevation = std::move(elevation);
    state.runways.top = 1;
}

} // namespace

void read_runway_data(text ident) {
    char path[SIM_ROOT_PATH_SIZE];
    if (!compose_data_path(state.sim_root_path, RUNWAY_FILE_NAME, path)) return;
    const data_file file(path);
    if (!file.is_open()) return;
    line_reader lines(file.get());
    std::string_view line;
    // The first line of the airport is the only one used.
    if (lines.next_named(ident, line)) load_airport(line, ident.size(), ident);
}

} // namespace vostrel
