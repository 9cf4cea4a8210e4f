#include "panel.h"

// The module keeps nothing that needs setting up or tearing down per process.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}
