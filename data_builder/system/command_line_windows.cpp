#include "system/command_line.h"
#include "system/windows_text.h"

#include <windows.h>

#include <shellapi.h>

#include <cwchar>
#include <memory>

namespace data_builder {

std::vector<std::string> command_line_arguments(int, char**) {
    int count = 0;
    std::unique_ptr<wchar_t*, decltype(&LocalFree)> arguments(
        CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
    std::vector<std::string> args;
    for (int i = 1; arguments && i < count; ++i)
        args.push_back(utf8(arguments.get()[i], static_cast<int>(std::wcslen(arguments.get()[i]))));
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
