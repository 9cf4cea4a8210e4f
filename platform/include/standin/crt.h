// The C runtime's file opening: a Windows path is mapped to the Linux file
// system (see control.h) and the file is read in binary mode, its bytes as
// they are, with scripted short or failing reads (control.h).
#pragma once

#include <cstdio>

FILE* open_data_file(const char* windows_path);
