// The C runtime's text-mode file opening, reproduced: a Windows path is mapped
// to the Linux file system (see control.h) and the bytes are read as a
// Windows C runtime in text mode would hand them over.
#pragma once

#include <cstdio>

FILE* open_text_file(const char* windows_path);
