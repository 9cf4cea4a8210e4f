#include "session/call_conditions.h"

#include "session/paths.h"

#include <set>

namespace host {

namespace {

struct named_bit {
    const char* name;
    unsigned bit;
};

constexpr named_bit EXCEPTIONS[] = {
    {"invalid", FP_INVALID},   {"denormal", FP_DENORMAL},   {"zero-divide", FP_ZERO_DIVIDE},
    {"overflow", FP_OVERFLOW}, {"underflow", FP_UNDERFLOW}, {"inexact", FP_INEXACT},
};

unsigned exception_bits(const command& c, const std::string& list) {
    if (list == "none") return 0;
    unsigned bits = 0;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string name = list.substr(start, end - start);
        bool known = false;
        for (const named_bit& e : EXCEPTIONS)
            if (name == e.name) {
                bits |= e.bit;
                known = true;
            }
        if (!known)
            c.fail("unknown exception '" + name +
                   "' (invalid, denormal, zero-divide, overflow, underflow, inexact or none)");
        start = end + 1;
    }
    return bits;
}

} // namespace

unsigned call_conditions::control_word(unsigned w) const {
    if (precision != 0)
        w = (w & ~0x300u) | (precision == 24 ? 0x000u : precision == 53 ? 0x200u : 0x300u);
    switch (rounding) {
    case rounding_mode::host:
        break;
    case rounding_mode::nearest:
        w = (w & ~0xC00u) | 0x000u;
        break;
    case rounding_mode::down:
        w = (w & ~0xC00u) | 0x400u;
        break;
    case rounding_mode::up:
        w = (w & ~0xC00u) | 0x800u;
        break;
    case rounding_mode::zero:
        w = (w & ~0xC00u) | 0xC00u;
        break;
    }
    if (sets_mask) w = (w | 0x3Fu) & ~unmasked;
    return w;
}

call_conditions parse_conditions(const command& c) {
    call_conditions out;
    if (c.args.size() % 2 != 0) c.fail("conditions take pairs: a name, then its value");
    std::set<std::string> named;
    for (std::size_t i = 0; i < c.args.size(); i += 2) {
        const std::string& name = c.args[i];
        const std::string& value = c.args[i + 1];
        if (!named.insert(name).second) c.fail("condition '" + name + "' named twice");
        if (name == "precision") {
            if (value != "24" && value != "53" && value != "64")
                c.fail("precision is 24, 53 or 64, not '" + value + "'");
            out.precision = std::stoi(value);
        } else if (name == "rounding") {
            const struct {
                const char* name;
                rounding_mode mode;
            } modes[] = {{"nearest", rounding_mode::nearest},
                         {"down", rounding_mode::down},
                         {"up", rounding_mode::up},
                         {"zero", rounding_mode::zero}};
            bool known = false;
            for (const auto& m : modes)
                if (value == m.name) {
                    out.rounding = m.mode;
                    known = true;
                }
            if (!known) c.fail("rounding is nearest, down, up or zero, not '" + value + "'");
        } else if (name == "unmask") {
            out.sets_mask = true;
            out.unmasked = exception_bits(c, value);
        } else if (name == "stack") {
            if (value != "0" && value != "4" && value != "8" && value != "12")
                c.fail("stack is 0, 4, 8 or 12, not '" + value + "'");
            out.stack_offset = std::stoi(value);
        } else if (name == "directory") {
            if (value.empty()) c.fail("directory needs a path");
            out.directory = resolve_path(c.folder, value);
        } else {
            c.fail("unknown condition '" + name +
                   "' (precision, rounding, unmask, stack or directory)");
        }
    }
    return out;
}

} // namespace host
