// The floating-point unit as some add-ons leave it in the simulator's
// process: invalid operation and zero divide raise (SIGFPE here) instead of
// giving a quiet result, for as long as the object lives.
#pragma once

#include <fenv.h>

class unmasked_fp_exceptions {
public:
    unmasked_fp_exceptions() {
        feclearexcept(FE_ALL_EXCEPT);
        feenableexcept(FE_INVALID | FE_DIVBYZERO);
    }
    ~unmasked_fp_exceptions() {
        fedisableexcept(FE_INVALID | FE_DIVBYZERO);
        feclearexcept(FE_ALL_EXCEPT);
    }
    unmasked_fp_exceptions(const unmasked_fp_exceptions&) = delete;
    unmasked_fp_exceptions& operator=(const unmasked_fp_exceptions&) = delete;
};
