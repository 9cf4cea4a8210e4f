// The x87 register stack around a call into a module. A function returning a
// FLOAT64 leaves its value in st(0), which the caller pops; every other
// register is empty again when the call returns. A module that leaves values
// behind fills the stack a push at a time until a push overflows and every
// later x87 result is not a number, so the hosts check the stack after each
// call, as they check the control word.
#pragma once

namespace host {

// How many of the eight x87 registers hold a value. Empties them all, with
// the stack's top back at its start; the control word and the exception
// flags stay as they are.
int empty_x87_stack();

} // namespace host
