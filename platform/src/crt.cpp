// Text-mode reading as the Windows C runtime does it: CR LF reads as LF, a
// lone CR stays, Ctrl-Z (26) ends the file.
#include "world.h"

#include <cstdio>

namespace {

struct text_stream {
    FILE* raw;
    bool ended = false;
};

ssize_t read_text(void* cookie, char* buffer, size_t size) {
    auto* s = static_cast<text_stream*>(cookie);
    size_t n = 0;
    while (n < size && !s->ended) {
        int c = std::getc(s->raw);
        if (c == EOF || c == 26) {
            s->ended = true;
            break;
        }
        if (c == '\r') {
            int next = std::getc(s->raw);
            if (next == '\n') c = '\n';
            else if (next != EOF) std::ungetc(next, s->raw);
        }
        buffer[n++] = static_cast<char>(c);
    }
    return static_cast<ssize_t>(n);
}

int close_text(void* cookie) {
    auto* s = static_cast<text_stream*>(cookie);
    int r = std::fclose(s->raw);
    delete s;
    return r;
}

} // namespace

FILE* open_text_file(const char* windows_path) {
    using namespace standin::detail;
    record("open_text_file", arg(windows_path));
    if (windows_path == nullptr) return nullptr;
    FILE* raw = std::fopen(standin::linux_path_of(windows_path).c_str(), "rb");
    if (raw == nullptr) return nullptr;
    cookie_io_functions_t io{read_text, nullptr, nullptr, close_text};
    FILE* f = fopencookie(new text_stream{raw}, "r", io);
    if (f == nullptr) std::fclose(raw);
    return f;
}
