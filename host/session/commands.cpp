#include "session/commands.h"

#include "session/call_conditions.h"
#include "session/keys.h"
#include "session/session.h"

#include <cstdint>

namespace host {

namespace {

void check_place(const command& c) {
    if (c.args.size() != 1 && (c.args.size() != 3 || c.args[1] != "as" || c.args[2].empty()))
        c.fail("wrong arguments: place GAUGE [as NAME]");
}

void check_click(const command& c) {
    parse_int(c, 1, "X");
    parse_int(c, 2, "Y");
}

void check_keys(const command& c) {
    for (const std::string& key : c.args)
        if (!find_key(key)) c.fail("unknown key '" + key + "'");
}

void check_type(const command& c) {
    if (c.args[0].empty()) c.fail("type needs letters or digits");
    for (char ch : c.args[0])
        if (!key_for_character(ch))
            c.fail("type takes letters and digits only, not '" + std::string(1, ch) + "'");
}

void check_frame(const command& c) {
    if (!c.args.empty() && parse_int(c, 0, "N") < 0) c.fail("frame count must not be negative");
}

void check_wait(const command& c) {
    if (parse_int(c, 0, "MS") < 0) c.fail("wait must not be negative");
}

void check_var(const command& c) {
    parse_id(c, 0);
    parse_value(c, 1);
}

void check_conditions(const command& c) {
    parse_conditions(c);
}

void press(session& s, const command& c, bool down) {
    for (const std::string& name : c.args)
        s.platform().key(*find_key(name), down);
}

constexpr std::size_t ANY = SIZE_MAX;

constexpr command_row table[] = {
    {"root", 0, 1, "root [PATH]", nullptr, [](session& s, const command& c) { s.set_root(c); }},
    {"load", 1, 1, "load MODULE", nullptr, [](session& s, const command& c) { s.load(c); }},
    {"place", 1, 3, "place GAUGE [as NAME]", check_place,
     [](session& s, const command& c) {
         s.sim().place(c.args[0], s.root(), c.args.size() == 3 ? c.args[2] : std::string());
     }},
    {"remove", 1, 1, "remove GAUGE", nullptr,
     [](session& s, const command& c) { s.sim().remove(c.args[0]); }},
    {"click", 3, 3, "click GAUGE X Y", check_click,
     [](session& s, const command& c) {
         s.sim().click(c.args[0], {parse_int(c, 1, "X"), parse_int(c, 2, "Y")});
     }},
    {"down", 1, ANY, "down KEY...", check_keys,
     [](session& s, const command& c) { press(s, c, true); }},
    {"up", 1, ANY, "up KEY...", check_keys,
     [](session& s, const command& c) { press(s, c, false); }},
    {"type", 1, 1, "type TEXT", check_type,
     [](session& s, const command& c) { s.type(c.args[0]); }},
    {"frame", 0, 1, "frame [N]", check_frame,
     [](session& s, const command& c) { s.frames(c.args.empty() ? 1 : parse_int(c, 0, "N")); }},
    {"wait", 1, 1, "wait MS", check_wait,
     [](session& s, const command& c) { s.wait(parse_int(c, 0, "MS")); }},
    {"var", 2, 2, "var ID VALUE", check_var,
     [](session& s, const command& c) { s.sim().set_var(parse_id(c, 0), parse_value(c, 1)); }},
    {"show", 1, 1, "show GAUGE", nullptr,
     [](session& s, const command& c) { s.print(s.sim().show(c.args[0])); }},
    {"snap", 2, 2, "snap GAUGE FILE", nullptr, [](session& s, const command& c) { s.snap(c); }},
    {"snap-areas", 2, 2, "snap-areas GAUGE FILE", nullptr,
     [](session& s, const command& c) { s.snap(c); }},
    {"show-radios", 0, 0, "show-radios", nullptr,
     [](session& s, const command&) { s.print(s.sim().radio_lines()); }},
    {"conditions", 0, 10,
     "conditions [precision 24|53|64] [rounding nearest|down|up|zero] [unmask EXCEPTION,...] "
     "[stack 0|4|8|12] [directory PATH]",
     check_conditions, [](session& s, const command& c) { s.set_conditions(c); }},
};

} // namespace

std::span<const command_row> command_table() {
    return table;
}

const command_row* find_command(const std::string& name) {
    for (const command_row& row : table)
        if (name == row.name) return &row;
    return nullptr;
}

} // namespace host
