#include "callback_guard.h"
#include "input/capture.h"
#include "panel.h"

// A capture still on when the module is freed is ended before the module's
// code goes away, so the system never calls a hook procedure that is gone.
// At process exit (reserved not null) nothing is touched.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr)
        panel::guarded([] { vostrel::end_capture_left_on(); });
    return TRUE;
}
