#include "session/x87_stack.h"

#include <cstdint>

namespace host {

namespace {

// The x87 environment as FNSTENV stores it with a 32-bit operand size (in
// 32- and 64-bit code alike).
struct x87_environment {
    std::uint32_t control;
    std::uint32_t status;
    std::uint32_t tags;
    std::uint32_t rest[4];
};

constexpr std::uint32_t TOP_BITS = 0x3800; // the status word's stack top
constexpr std::uint32_t EMPTY = 3;         // a register's two tag bits when it is empty

} // namespace

int empty_x87_stack() {
    x87_environment env{};
    // FNSTENV masks every exception as it stores; the FLDENV after it puts
    // the stored control word back in either case.
    asm volatile("fnstenv %0" : "=m"(env));
    int in_use = 0;
    for (int i = 0; i < 8; ++i)
        if (((env.tags >> (2 * i)) & 3u) != EMPTY) ++in_use;
    if (in_use > 0) {
        env.tags |= 0xFFFF;
        env.status &= ~TOP_BITS;
    }
    asm volatile("fldenv %0"
                 :
                 : "m"(env)
                 : "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
    return in_use;
}

} // namespace host
