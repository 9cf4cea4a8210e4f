#include "system/command_line.h"
#include "system/windows_text.h"

#include <windows.h>

#include <string>
#include <vector>

namespace data_builder {

namespace {

bool is_blank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

// The arguments after the program's name, by the C runtime's rules (2n
// backslashes and a quote: n backslashes, the quote opens or closes; 2n+1:
// n and a quote in the argument) but for one case. A quoted path ending in
// a backslash, "D:\X-Plane 12\" as Explorer copies it, would take the
// closing quote as part of the argument and the rest of the line with it;
// no Windows path holds a quote, so a backslash and quote that end a quoted
// argument (a blank or the line's end after them) keep the backslash and
// close the quote.
std::vector<std::wstring> split_arguments(const wchar_t* line) {
    const wchar_t* c = line;
    // The program's name: up to a blank outside quotes, without escapes.
    for (bool quoted = false; *c != L'\0' && (quoted || !is_blank(*c)); ++c)
        if (*c == L'"') quoted = !quoted;
    std::vector<std::wstring> args;
    for (;;) {
        while (is_blank(*c))
            ++c;
        if (*c == L'\0') return args;
        std::wstring arg;
        bool quoted = false;
        while (*c != L'\0' && (quoted || !is_blank(*c))) {
            if (*c == L'\\') {
                std::size_t count = 0;
                while (*c == L'\\') {
                    ++count;
                    ++c;
                }
                if (*c != L'"') {
                    arg.append(count, L'\\');
                    continue;
                }
                const bool ends_argument =
                    quoted && count % 2 == 1 && (c[1] == L'\0' || is_blank(c[1]));
                arg.append(count / 2 + (ends_argument ? 1 : 0), L'\\');
                if (count % 2 == 1 && !ends_argument)
                    arg += L'"';
                else
                    quoted = !quoted;
                ++c;
            } else if (*c == L'"') {
                if (quoted && c[1] == L'"') { // "" within quotes: one quote
                    arg += L'"';
                    ++c;
                } else {
                    quoted = !quoted;
                }
                ++c;
            } else {
                arg += *c++;
            }
        }
        args.push_back(std::move(arg));
    }
}

} // namespace

std::vector<std::string> command_line_arguments(int, char**) {
    std::vector<std::string> args;
    for (const std::wstring& arg : split_arguments(GetCommandLineW()))
        args.push_back(utf8(arg.data(), static_cast<int>(arg.size())));
    return args;
}

namespace {
// The console's output code page and error mode as they were before the
// program, given back when it ends: the console outlives the program.
class console_settings {
public:
    console_settings() : error_(GetStdHandle(STD_ERROR_HANDLE)), code_page_(GetConsoleOutputCP()) {
        if (code_page_ != 0) SetConsoleOutputCP(CP_UTF8);
        // The progress line redraws itself with "\r\033[K"; consoles before
        // Windows 10 show those controls as they are.
        if (GetConsoleMode(error_, &mode_))
            mode_set_ = SetConsoleMode(error_, mode_ | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    }
    ~console_settings() {
        if (mode_set_) SetConsoleMode(error_, mode_);
        if (code_page_ != 0) SetConsoleOutputCP(code_page_);
    }
    console_settings(const console_settings&) = delete;
    console_settings& operator=(const console_settings&) = delete;

private:
    HANDLE error_;
    UINT code_page_; // 0 without a console
    DWORD mode_ = 0;
    bool mode_set_ = false;
};
} // namespace

void prepare_console() {
    static console_settings settings;
}

} // namespace data_builder
