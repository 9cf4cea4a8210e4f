#include "session/command_syntax.h"

#include "session/call_conditions.h"
#include "session/keys.h"

#include <cstdint>

namespace host {

namespace {

void check_root(const command& c) {
    if (c.args.size() == 2 || (c.args.size() == 3 && (c.args[1] != "missing" || c.args[2].empty())))
        c.fail("wrong arguments: root [PATH [missing \"WHAT TO DO\"]]");
}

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

constexpr std::size_t ANY = SIZE_MAX;

constexpr command_syntax table[] = {
    {"root", 0, 3, "root [PATH [missing \"WHAT TO DO\"]]", check_root},
    {"load", 1, 1, "load MODULE", nullptr},
    {"place", 1, 3, "place GAUGE [as NAME]", check_place},
    {"remove", 1, 1, "remove GAUGE", nullptr},
    {"click", 3, 3, "click GAUGE X Y", check_click},
    {"down", 1, ANY, "down KEY...", check_keys},
    {"up", 1, ANY, "up KEY...", check_keys},
    {"type", 1, 1, "type TEXT", check_type},
    {"frame", 0, 1, "frame [N]", check_frame},
    {"wait", 1, 1, "wait MS", check_wait},
    {"var", 2, 2, "var ID VALUE", check_var},
    {"show", 1, 1, "show GAUGE", nullptr},
    {"snap", 2, 2, "snap GAUGE FILE", nullptr},
    {"snap-areas", 2, 2, "snap-areas GAUGE FILE", nullptr},
    {"show-radios", 0, 0, "show-radios", nullptr},
    {"conditions", 0, 10,
     "conditions [precision 24|53|64] [rounding nearest|down|up|zero] [unmask EXCEPTION,...] "
     "[stack 0|4|8|12] [directory PATH]",
     check_conditions},
};

} // namespace

std::span<const command_syntax> command_table() {
    return table;
}

const command_syntax* find_command(const std::string& name) {
    for (const command_syntax& row : table)
        if (name == row.name) return &row;
    return nullptr;
}

void check_command(const command& c) {
    const command_syntax* row = find_command(c.name);
    if (row == nullptr) c.fail("unknown command '" + c.name + "'");
    if (c.args.size() < row->min_args || c.args.size() > row->max_args)
        c.fail("wrong arguments: " + std::string(row->usage));
    if (row->check != nullptr) row->check(c);
}

} // namespace host
