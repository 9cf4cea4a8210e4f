// The real Quillet.gau and test.gau with the FPU as some add-ons leave it in
// the simulator's process: invalid operation and zero divide unmasked. The
// value callbacks and the flap update get values that are not numbers and
// infinities, and none may raise:
//
//     instruments_hostile_test QUILLET_GAU TEST_GAU
#include "check.h"
#include "logging_services.h"

#include <float.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double INFINITY_VALUE = std::numeric_limits<double>::infinity();

// Where the module raises, the program ends here with the exception named.
LONG CALLBACK report_exception(EXCEPTION_POINTERS* info) {
    const DWORD code = info->ExceptionRecord->ExceptionCode;
    if (code == EXCEPTION_FLT_INVALID_OPERATION || code == EXCEPTION_FLT_DIVIDE_BY_ZERO ||
        code == EXCEPTION_FLT_STACK_CHECK) {
        std::printf("FAIL exception 0x%08lX at %p while %s\n", code,
                    info->ExceptionRecord->ExceptionAddress,
                    check::failures == 0 ? "ok" : "failing");
        std::fflush(stdout);
        ExitProcess(3);
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

// Bits compared, so that the test itself makes no ordered comparison.
bool same(double a, double b) {
    std::uint64_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

struct loaded {
    HMODULE module = nullptr;
    GAUGEHDR* gauge = nullptr;
    ELEMENT_HEADER* child = nullptr; // the first element below the background
};

loaded load(const char* path, PANELS& services) {
    loaded m;
    m.module = LoadLibraryA(path);
    if (!check::that(m.module != nullptr, std::string("LoadLibraryA ") + path)) return m;
    auto* imports = reinterpret_cast<IMPORT_TABLE*>(GetProcAddress(m.module, "ImportTable"));
    auto* linkage = reinterpret_cast<GAUGE_LINKAGE<2>*>(GetProcAddress(m.module, "Linkage"));
    if (!check::that(imports != nullptr && linkage != nullptr, "ImportTable and Linkage")) return m;
    imports->panels.pointer = &services;
    m.gauge = linkage->gauge_list[0];
    m.child = m.gauge->elements_list[0]->next_element[0];
    return m;
}

void test_the_pressure_needle_limits_values_that_are_not_numbers(const loaded& hydraulic) {
    auto* needle = reinterpret_cast<ELEMENT_NEEDLE*>(hydraulic.child);
    const struct {
        double value, shown;
        const char* what;
    } cases[] = {{NOT_A_NUMBER, 0.0, "NaN"},
                 {-NOT_A_NUMBER, 0.0, "-NaN"},
                 {INFINITY_VALUE, 20480.0, "inf"},
                 {-INFINITY_VALUE, 0.0, "-inf"},
                 {8192.0, 8192.0, "8192"}};
    for (const auto& c : cases) {
        MODULE_VAR var{150, nullptr, TYPE_FLOAT64, c.value, 0.0};
        const double shown = needle->update_cb(&var);
        check::that(same(shown, c.shown) && same(var.value, c.shown),
                    std::string("pressure needle for ") + c.what);
    }
}

void test_the_flap_update_and_knob_take_values_that_are_not_numbers(const loaded& flaps) {
    auto* knob = reinterpret_cast<ELEMENT_MOVING_IMAGE*>(flaps.child);
    for (double value : {NOT_A_NUMBER, -NOT_A_NUMBER, INFINITY_VALUE, -INFINITY_VALUE}) {
        logging_services::sim_values[328] = value; // the flap handle
        logging_services::sim_values[60] = value;  // the limit
        flaps.gauge->update_routine();
        const double shown = knob->y.update_cb(&knob->y.source_var);
        check::that(same(shown, shown), "the knob has a value");
    }
    check::that(!logging_services::lines("element_list_update").empty(), "the updates ran");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::printf("usage: instruments_hostile_test QUILLET_GAU TEST_GAU\n");
        return 2;
    }
    AddVectoredExceptionHandler(1, report_exception);
    PANELS services = logging_services::table({180, 244});
    const loaded flaps = load(argv[1], services);
    const loaded hydraulic = load(argv[2], services);
    if (flaps.gauge == nullptr || hydraulic.gauge == nullptr) return check::exit_code();

    // Invalid operation and zero divide unmasked, every other exception masked.
    _clearfp();
    _controlfp(_EM_DENORMAL | _EM_OVERFLOW | _EM_UNDERFLOW | _EM_INEXACT, _MCW_EM);
    test_the_pressure_needle_limits_values_that_are_not_numbers(hydraulic);
    test_the_flap_update_and_knob_take_values_that_are_not_numbers(flaps);
    _controlfp(_MCW_EM, _MCW_EM);

    std::printf("%s\n", check::failures == 0 ? "ok" : "FAILED");
    return check::exit_code();
}
