// gauge-host.exe: runs a session script against real gauge modules, as the
// simulator would drive them.
#include "session/runner.h"
#include "windows/windows_platform.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

int main(int argc, char** argv) {
    // Trace lines end in LF, as the native host's do.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    host::windows_platform platform(GAUGE_HOST_SIM_ROOT);
    return host::host_main(argc, argv, platform);
}
