// The session language's commands as the parser reads them, one row each:
// the name, how many words follow it, the usage text a wrong count prints,
// and what the words must be beyond their number. A script is checked
// against these rows before anything runs; what each command does is in
// command_actions.h.
#pragma once

#include "session/script.h"

#include <cstddef>
#include <span>
#include <string>

namespace host {

struct command_syntax {
    const char* name;
    std::size_t min_args;
    std::size_t max_args; // SIZE_MAX: any number
    const char* usage;
    // Checks of the words beyond their number; throws script_error. Null: none.
    void (*check)(const command& c);
};

std::span<const command_syntax> command_table();
// The row of a command name; null for none.
const command_syntax* find_command(const std::string& name);
// Checks a command's words: its name, their number and what its row checks
// of them; throws script_error.
void check_command(const command& c);

} // namespace host
