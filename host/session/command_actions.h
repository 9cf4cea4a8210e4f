// What each command of the session language does, for the runner: the
// actions by command name, each on a command its syntax row has checked
// (command_syntax.h).
#pragma once

#include "session/script.h"

#include <string>

namespace host {

class session;

// Carries a checked command out; throws script_error, usage_error, module_error.
using command_action = void (*)(session& s, const command& c);

// The action of a command name; null for none.
command_action action_of(const std::string& name);

} // namespace host
