// The program's arguments as UTF-8, and a console its output reads well in.
#pragma once

#include <string>
#include <vector>

namespace data_builder {

// The arguments after the program's name, in UTF-8. On Windows they are
// taken as wide characters from the system, whatever the ANSI code page
// could have held of them (argv is not used there); elsewhere argv is
// UTF-8 already.
std::vector<std::string> command_line_arguments(int argc, char** argv);

// Makes the console show UTF-8 (the paths in messages) and the progress
// line's terminal controls until the program ends; nothing where the
// system does so already.
void prepare_console();

} // namespace data_builder
