// The UTF-16 text of the Windows calls as the UTF-8 the builder works in
// (Windows only).
#pragma once

#include <windows.h>

#include <string>

namespace data_builder {

// `length` UTF-16 units of `text`; with -1, up to and with its terminating zero.
inline std::string utf8(const wchar_t* text, int length) {
    int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

} // namespace data_builder
