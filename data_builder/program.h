// The program vostrel-data as a function, so that its test build runs the
// same code with the replacement's steps observed.
#pragma once

#include "output/output_files.h"

namespace data_builder {

// Runs the program on its command line: its exit status (0 written, 1 not
// written, 2 a command line it cannot run).
int run_program(int argc, char** argv, output_folder::step_observer at_step = nullptr);

} // namespace data_builder
