// The navaid data file: one navaid per line, the airport's identifier, then
// label, type and frequency. A line without an identifier of its own belongs
// to the airport of the line before it.
#include "data/data_file.h"
#include "data/line_reader.h"
#include "data/data_line.h"
#include "data/navaid_reader.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace vostrel {

namespace {

// The tokens of the lines of the requested airport in one call: each line
// replaces only the tokens it has.
struct navaid_tokens {
    text label;
    text type;
    text frequency;

    void take(std::string_view rest) {
        text* const positions[] = {&label, &type, &frequency};
        std::string_view token;
        for (text* position : positions) {
            if (!take_token(rest, token)) return;
            position->assign(token);
        }
    }
};

} // namespace

// The airport's navaids are gathered aside and moved in at the end, which
// cannot fail: a load that fails part-way (out of memory, a read error)
// leaves the list on show as it was.
void read_navaid_data(text ident) {
    char path[SIM_ROOT_PATH_SIZE];
    if (!compose_data_path(state.sim_root_path, NAVAID_FILE_NAME, path)) return;
    const data_file file(path);
    if (!file.is_open()) return;

    std::array<navaid_entry, MAX_NAVAIDS + 1> fresh;
    std::int32_t count = 0;
    line_reader lines(file.get());
    // Only whether the identifier in force is the requested one matters, so
    // the lines of other airports are never copied.
    bool requested = false;
    navaid_tokens tokens;
    char buffer[LINE_PIECE_MAX];
    std::string_view line;
    while (lines.next(line)) {
        const std::size_t blank = first_blank(line);
        if (blank != NO_BLANK && blank > 0) requested = identifier_is(line, blank, ident);
        if (!requested) continue;

        // The tokens follow the identifier; a line that begins with a blank
        // has no identifier in front of them, a line without a blank no tokens.
        const std::span<char> prepared =
            prepare_line(line, std::span<char, LINE_PIECE_MAX>(buffer));
        const std::size_t identifier_end = blank == NO_BLANK ? prepared.size() : blank;
        tokens.take(
            std::string_view(prepared.data() + identifier_end, prepared.size() - identifier_end));

        if (count < MAX_NAVAIDS) {
            navaid_entry& entry = fresh[static_cast<std::size_t>(++count)];
            entry.airport = ident;
            entry.label = tokens.label;
            entry.frequency = tokens.frequency;
            entry.type = tokens.type;
        }
    }
    if (lines.failed()) return;

    // Slots above the count keep what an earlier load left.
    std::move(fresh.begin() + 1, fresh.begin() + 1 + count, std::begin(state.navaids.table) + 1);
    state.navaids.count = count;
    if (count > 0) state.navaids.top = 1;
}

} // namespace vostrel
