// The one way module code reaches Windows. The MinGW build takes the real
// headers; every other build takes the recording stand-in in platform/.
// Module sources include this header and never test the platform themselves.
#pragma once

#if defined(_WIN32)

#ifndef DIRECTINPUT_VERSION
#define DIRECTINPUT_VERSION 0x0800
#endif
#include <windows.h>
#include <gdiplus.h>
#include <dinput.h>
#include <cstdio>

#if defined(__i386__)
#define PANEL_API __stdcall
#define PANEL_32BIT_LAYOUT 1
#else
#define PANEL_API
#define PANEL_32BIT_LAYOUT 0
#endif
// Exports are listed in each module's .def file.
#define MODULE_EXPORT

// Data files are opened in binary mode: the readers apply text mode's rules
// themselves (vostrel/data/line_reader.h), faster than the runtime's text mode.
inline FILE* open_data_file(const char* windows_path) {
    return std::fopen(windows_path, "rb");
}

#else

#include "standin/windows.h"
#include "standin/gdiplus.h"
#include "standin/dinput.h"
#include "standin/crt.h"

#define PANEL_API
#define PANEL_32BIT_LAYOUT 0
#define MODULE_EXPORT __attribute__((visibility("default")))

#endif

namespace gdip = Gdiplus::DllExports;
