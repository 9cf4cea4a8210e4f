#include "command_line.h"

#include <windows.h>

#include <shellapi.h>

#include <cwchar>
#include <memory>

namespace world_data {

namespace {
std::string utf8(const wchar_t* text) {
    const int length = static_cast<int>(std::wcslen(text));
    if (length == 0) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}
} // namespace

std::vector<std::string> command_line_arguments(int, char**) {
    int count = 0;
    std::unique_ptr<wchar_t*, decltype(&LocalFree)> arguments(
        CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
    std::vector<std::string> args;
    for (int i = 1; arguments && i < count; ++i)
        args.push_back(utf8(arguments.get()[i]));
    return args;
}

void prepare_console() {
    SetConsoleOutputCP(CP_UTF8);
    // The progress line redraws itself with "\r\033[K"; consoles before
    // Windows 10 show the controls as they are.
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(error, &mode))
        SetConsoleMode(error, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

} // namespace world_data
