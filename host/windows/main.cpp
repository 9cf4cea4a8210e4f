// gauge-host.exe: runs a session script against real gauge modules, as the
// simulator would drive them.
#include "session/runner.h"
#include "windows/windows_platform.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <cwchar>
#include <string>
#include <vector>

int main() {
    // Trace lines end in LF, as the native host's do.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // The arguments as UTF-8, whatever the ANSI code page could hold of them.
    int argc = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::string> args;
    for (int i = 0; arguments != nullptr && i < argc; ++i)
        args.push_back(host::utf8(arguments[i], std::wcslen(arguments[i])));
    LocalFree(arguments);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    host::windows_platform platform(GAUGE_HOST_SIM_ROOT);
    return host::host_main(static_cast<int>(args.size()), argv.data(), platform);
}
