#include "windows/module_calls.h"

#include "session/call_reports.h"
#include "session/x87_stack.h"
#include "windows/windows_platform.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

// The trampoline: calls FUNCTION with COUNT 32-bit ARGS so that the stack
// pointer at the call instruction lies OFFSET bytes above a multiple of 16,
// whatever the caller's alignment. The frame pointer brings the stack back
// after the call, so it serves stdcall and cdecl functions alike; a word
// result stays in eax and a FLOAT64 in st(0), so one body has two names.
extern "C" std::uint32_t gauge_call_word(const void* function, const std::uint32_t* args,
                                         std::uint32_t count, std::uint32_t offset);
extern "C" double gauge_call_real(const void* function, const std::uint32_t* args,
                                  std::uint32_t count, std::uint32_t offset);
asm(R"(
    .text
    .globl _gauge_call_word
    .globl _gauge_call_real
_gauge_call_word:
_gauge_call_real:
    pushl %ebp
    movl %esp, %ebp
    pushl %esi
    pushl %edi
    pushl %ebx
    movl 8(%ebp), %eax
    movl 12(%ebp), %esi
    movl 16(%ebp), %ecx
    movl 20(%ebp), %edx
    movl %esp, %ebx
    subl $64, %ebx
    andl $-16, %ebx
    addl %edx, %ebx
    leal (%ebx,%ecx,4), %esp
1:  testl %ecx, %ecx
    jz 2f
    decl %ecx
    pushl (%esi,%ecx,4)
    jmp 1b
2:  call *%eax
    leal -12(%ebp), %esp
    popl %ebx
    popl %edi
    popl %esi
    popl %ebp
    ret
)");

namespace host {

namespace {

unsigned short read_control_word() {
    unsigned short word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

// Pending exception flags go first, so that an unmasked one cannot fire on
// the next instruction of whoever runs under the new word.
void write_control_word(unsigned short word) {
    asm volatile("fnclex\n\tfldcw %0" : : "m"(word));
}

std::string hex(unsigned long v, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*lX", digits, v);
    return text;
}

// What the handler needs, kept where it can reach it: one host, one thread.
struct watch {
    const module_call* call = nullptr; // the innermost call into a module
    std::vector<HMODULE> modules;
} watched;

bool is_fp_fault(DWORD code) {
    return code >= EXCEPTION_FLT_DENORMAL_OPERAND && code <= EXCEPTION_FLT_UNDERFLOW;
}

bool is_fault(DWORD code) {
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
    case EXCEPTION_DATATYPE_MISALIGNMENT:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_STACK_OVERFLOW:
        return true;
    default:
        return is_fp_fault(code);
    }
}

// The module holding an address, and its file name.
HMODULE module_at(const void* address, std::string& name) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(address), &module))
        return nullptr;
    wchar_t path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
    std::wstring file(path, n);
    const std::size_t slash = file.find_last_of(L"\\/");
    if (slash != std::wstring::npos) file.erase(0, slash + 1);
    name = utf8(file.data(), file.size());
    return module;
}

// Writes a fault's trace line straight to standard output and ends the
// session. The module's frames are not resumed or unwound: the simulator
// would not live on either, and nothing of the host runs in them.
[[noreturn]] void report_fault(const EXCEPTION_RECORD& record) {
    const void* address = record.ExceptionAddress;
    std::string name;
    HMODULE module = module_at(address, name);
    const auto offset =
        reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(module);
    const std::string where = module != nullptr ? name + "+" + hex(offset, 0)
                                                : hex(reinterpret_cast<std::uintptr_t>(address), 8);
    char line[1024];
    const std::size_t n =
        fault_line(line, sizeof line, record.ExceptionCode, where.c_str(), watched.call);
    std::fflush(stdout);
    DWORD done = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, static_cast<DWORD>(n), &done, nullptr);
    static const char message[] = "gauge-host: a module raised an exception; session ended\n";
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), message, sizeof message - 1, &done, nullptr);
    TerminateProcess(GetCurrentProcess(), EXIT_MODULE_EXCEPTION);
    ExitProcess(EXIT_MODULE_EXCEPTION);
}

// A fault while the host is in a module's call, at that module's code (or,
// for a floating-point exception, anywhere the call reached), is reported
// before any handler of the module's own runs.
LONG CALLBACK on_exception(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD& record = *info->ExceptionRecord;
    if (watched.call == nullptr || !is_fault(record.ExceptionCode))
        return EXCEPTION_CONTINUE_SEARCH;
    std::string name;
    HMODULE module = module_at(record.ExceptionAddress, name);
    const bool in_gauge =
        module != nullptr &&
        std::find(watched.modules.begin(), watched.modules.end(), module) != watched.modules.end();
    if (!in_gauge && !is_fp_fault(record.ExceptionCode)) return EXCEPTION_CONTINUE_SEARCH;
    report_fault(record);
}

// Any other fault that nothing handles (code at an address no module holds,
// the host's own reading of a module's records, a library the module
// called) ends the session the same way, in a call or outside one, rather
// than waiting on a debugger.
LONG WINAPI on_unhandled(EXCEPTION_POINTERS* info) {
    report_fault(*info->ExceptionRecord);
}

// The innermost call, for the handler, while it runs.
struct in_call {
    const module_call* outer;
    explicit in_call(const module_call& call) : outer(watched.call) { watched.call = &call; }
    ~in_call() { watched.call = outer; }
};

} // namespace

module_calls::module_calls()
    : host_word_(read_control_word()), handler_(AddVectoredExceptionHandler(1, on_exception)) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    previous_filter_ = SetUnhandledExceptionFilter(on_unhandled);
}

void module_calls::set_conditions(const call_conditions& conditions) {
    conditions_ = conditions;
    host_word_ = read_control_word();
}

module_calls::~module_calls() {
    if (handler_ != nullptr) RemoveVectoredExceptionHandler(handler_);
    SetUnhandledExceptionFilter(previous_filter_);
    watched = {};
}

void module_calls::add_module(HMODULE module) {
    watched.modules.push_back(module);
}

void module_calls::remove_module(HMODULE module) {
    std::erase(watched.modules, module);
}

call_result module_calls::call(const module_call& call) {
    const unsigned short host_word = read_control_word();
    const bool plain = conditions_.plain_fpu();
    const auto word =
        plain ? host_word : static_cast<unsigned short>(conditions_.control_word(host_word));
    call_result result;
    {
        in_call watching(call);
        if (!plain) write_control_word(word);
        if (conditions_.stack_offset < 0) {
            call.direct(call, result);
        } else {
            std::uint32_t args[3] = {};
            for (std::size_t i = 0; i < call.arg_count; ++i)
                args[i] = static_cast<std::uint32_t>(call.args[i]);
            const auto count = static_cast<std::uint32_t>(call.arg_count);
            const auto offset = static_cast<std::uint32_t>(conditions_.stack_offset);
            if (call.returns_real)
                result.real = gauge_call_real(call.function, args, count, offset);
            else
                result.word = gauge_call_word(call.function, args, count, offset);
        }
    }
    const int left_on_stack = empty_x87_stack();
    const unsigned short after = read_control_word();
    if (after != word || !plain) write_control_word(host_word);
    if (after != word && trace_) trace_(control_word_line(word, after, call));
    if (left_on_stack > 0 && trace_) trace_(x87_stack_line(left_on_stack, call));
    return result;
}

unsigned module_calls::enter_service() {
    const unsigned short module_word = read_control_word();
    if (!conditions_.plain_fpu()) write_control_word(host_word_);
    return module_word;
}

void module_calls::leave_service(unsigned module_word) {
    if (!conditions_.plain_fpu()) write_control_word(static_cast<unsigned short>(module_word));
}

} // namespace host
