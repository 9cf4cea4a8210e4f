// vostrel-data: the display's runway and navaid files from apt.dat and nav.dat.
#include "program.h"

int main(int argc, char** argv) {
    return data_builder::run_program(argc, argv);
}
