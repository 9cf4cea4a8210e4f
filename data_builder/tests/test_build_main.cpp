// vostrel-data's test build: the program, ended at once, as a kill would
// end it, when its output folder reaches the step VOSTREL_DATA_KILL_AT names
// ("temporary-1", "journal", "renamed-2", "journal-removed").
#include "program.h"
#include "system/file_system.h"

#include <cstdlib>
#include <string>

namespace {

void kill_at_named_step(const std::string& step) {
    static const char* const wanted = std::getenv("VOSTREL_DATA_KILL_AT");
    if (wanted != nullptr && step == wanted) data_builder::file_system::kill_self();
}

} // namespace

int main(int argc, char** argv) {
    return data_builder::run_program(argc, argv, kill_at_named_step);
}
