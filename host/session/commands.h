// The session language's commands, one row each: the name, how many words
// follow it, the usage text a wrong count prints, what the words must be
// beyond their number, and what the command does. The parser (script.cpp)
// checks a script against these rows before anything runs; the runner
// (runner.cpp) carries each command out by its row.
#pragma once

#include "session/script.h"

#include <cstddef>
#include <span>
#include <string>

namespace host {

class session;

struct command_row {
    const char* name;
    std::size_t min_args;
    std::size_t max_args; // SIZE_MAX: any number
    const char* usage;
    // Checks of the words beyond their number; throws script_error. Null: none.
    void (*check)(const command& c);
    // Carries the command out; throws script_error, usage_error, module_error.
    void (*run)(session& s, const command& c);
};

std::span<const command_row> command_table();
// The row of a command name; null for none.
const command_row* find_command(const std::string& name);
// The row of a command whose words it checks: its name, their number and
// what its row checks of them; throws script_error.
const command_row& check_command(const command& c);

} // namespace host
