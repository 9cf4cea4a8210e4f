// gauge-host: runs a session script against the native build's modules.
#include "native/native_platform.h"
#include "session/runner.h"

int main(int argc, char** argv) {
    host::native_platform platform(GAUGE_HOST_MODULES_DIR, GAUGE_HOST_SIM_ROOT);
    return host::host_main(argc, argv, platform);
}
