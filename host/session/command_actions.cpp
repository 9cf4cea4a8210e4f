#include "session/command_actions.h"

#include "session/keys.h"
#include "session/session.h"

namespace host {

namespace {

void press(session& s, const command& c, bool down) {
    for (const std::string& name : c.args)
        s.platform().key(*find_key(name), down);
}

struct named_action {
    const char* name;
    command_action action;
};

constexpr named_action actions[] = {
    {"root", [](session& s, const command& c) { s.set_root(c); }},
    {"load", [](session& s, const command& c) { s.load(c); }},
    {"place",
     [](session& s, const command& c) {
         s.sim().place(c.args[0], s.root(), c.args.size() == 3 ? c.args[2] : std::string());
     }},
    {"remove", [](session& s, const command& c) { s.sim().remove(c.args[0]); }},
    {"click",
     [](session& s, const command& c) {
         s.sim().click(c.args[0], {parse_int(c, 1, "X"), parse_int(c, 2, "Y")});
     }},
    {"down", [](session& s, const command& c) { press(s, c, true); }},
    {"up", [](session& s, const command& c) { press(s, c, false); }},
    {"type", [](session& s, const command& c) { s.type(c.args[0]); }},
    {"frame",
     [](session& s, const command& c) { s.frames(c.args.empty() ? 1 : parse_int(c, 0, "N")); }},
    {"wait", [](session& s, const command& c) { s.wait(parse_int(c, 0, "MS")); }},
    {"var",
     [](session& s, const command& c) { s.sim().set_var(parse_id(c, 0), parse_value(c, 1)); }},
    {"show", [](session& s, const command& c) { s.print(s.sim().show(c.args[0])); }},
    {"snap", [](session& s, const command& c) { s.snap(c); }},
    {"snap-areas", [](session& s, const command& c) { s.snap(c); }},
    {"show-radios", [](session& s, const command&) { s.print(s.sim().radio_lines()); }},
    {"conditions", [](session& s, const command& c) { s.set_conditions(c); }},
};

} // namespace

command_action action_of(const std::string& name) {
    for (const named_action& a : actions)
        if (name == a.name) return a.action;
    return nullptr;
}

} // namespace host
