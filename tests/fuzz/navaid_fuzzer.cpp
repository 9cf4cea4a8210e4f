// Feeds whole navaid data files to read_navaid_data and checks what reaches
// the navaid page and the tuning: the count within the table, every entry of
// the requested airport, no token longer than a line piece, the file closed.
#include "fuzz_root.h"

#include "data/navaid_reader.h"
#include "standin/control.h"

using namespace vostrel;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prepare_fuzz_root();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    write_data_file("pnavdata.txt", data, size);
    standin::clear_calls();
    for (const char* ident : {"KXYZ", "K1"}) {
        state.navaids.top = 7;
        read_navaid_data(ident);
        if (standin::open_data_files() != 0) fuzz_failure("data file left open");
        if (state.navaids.count < 0 || state.navaids.count > MAX_NAVAIDS)
            fuzz_failure("navaid count");
        if ((state.navaids.count > 0) != (state.navaids.top == 1)) fuzz_failure("navaid top");
        for (int i = 1; i <= state.navaids.count; ++i) {
            const navaid_entry& e = state.navaids.table[i];
            if (e.airport != ident) fuzz_failure("entry of another airport");
            for (const text* t : {&e.label, &e.type, &e.frequency})
                if (t->size() > 1498 || t->find(' ') != text::npos) fuzz_failure("token");
        }
    }
    return 0;
}
