// write_test_scenery ROOT [AIRPORTS]: the tests' scenery (test_scenery.h) in
// ROOT; with AIRPORTS, a generated installation of that many airports. Built
// for Linux and for Windows (run under Wine).
#include "test_scenery.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: write_test_scenery ROOT [AIRPORTS]\n";
        return 2;
    }
    if (!test_scenery::write(argv[1], argc == 3 ? std::atoi(argv[2]) : 0)) {
        std::cerr << "write_test_scenery: cannot write below " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
