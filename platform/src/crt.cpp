// Data files opened in binary mode, as the Windows C runtime opens them for
// the readers, with every read open to a scripted result.
#include "world.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

int open_files = 0;

ssize_t read_bytes(void* cookie, char* buffer, size_t size) {
    // A scripted result makes this read fail (negative) or deliver at most
    // that many bytes.
    static const std::string function = "open_data_file read";
    if (auto r = standin::detail::scripted(function)) {
        if (*r < 0) return -1;
        if (static_cast<std::uint64_t>(*r) < size) size = static_cast<size_t>(*r);
    }
    auto* raw = static_cast<FILE*>(cookie);
    const std::size_t got = std::fread(buffer, 1, size, raw);
    if (got == 0 && std::ferror(raw)) return -1;
    return static_cast<ssize_t>(got);
}

int close_bytes(void* cookie) {
    --open_files;
    return std::fclose(static_cast<FILE*>(cookie));
}

} // namespace

namespace standin {
int open_data_files() {
    return open_files;
}
} // namespace standin

FILE* open_data_file(const char* windows_path) {
    using namespace standin::detail;
    record("open_data_file", arg(windows_path));
    if (windows_path == nullptr) return nullptr;
    FILE* raw = std::fopen(standin::linux_path_of(windows_path).c_str(), "rb");
    if (raw == nullptr) return nullptr;
    cookie_io_functions_t io{read_bytes, nullptr, nullptr, close_bytes};
    FILE* f = fopencookie(raw, "r", io);
    if (f == nullptr) {
        std::fclose(raw);
        return nullptr;
    }
    ++open_files;
    return f;
}
