// Text-mode reading as the Windows C runtime does it: CR LF reads as LF, a
// lone CR stays, Ctrl-Z (26) ends the file.
#include "world.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr char CTRL_Z = 26;

int open_files = 0;

struct text_stream {
    FILE* raw;
    bool ended = false;
};

// Turns CR LF into LF in place and ends the data at Ctrl-Z; returns the new
// length. A CR at the end of the block looks at the next byte of the file.
std::size_t translate(text_stream& s, char* data, std::size_t length) {
    if (const void* z = std::memchr(data, CTRL_Z, length)) {
        length = static_cast<std::size_t>(static_cast<const char*>(z) - data);
        s.ended = true;
    }
    std::size_t out = 0;
    std::size_t in = 0;
    while (in < length) {
        // Everything up to the next CR stays as it is.
        const void* cr = std::memchr(data + in, '\r', length - in);
        const std::size_t stop =
            cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - data) : length;
        std::memmove(data + out, data + in, stop - in);
        out += stop - in;
        in = stop;
        if (cr == nullptr) break;
        ++in;
        if (in < length) {
            // CR LF: the LF goes with the next stretch.
            if (data[in] != '\n') data[out++] = '\r';
            continue;
        }
        if (!s.ended) {
            const int next = std::getc(s.raw);
            if (next == '\n') {
                data[out++] = '\n';
                continue;
            }
            if (next != EOF) std::ungetc(next, s.raw);
        }
        data[out++] = '\r';
    }
    return out;
}

ssize_t read_text(void* cookie, char* buffer, size_t size) {
    auto* s = static_cast<text_stream*>(cookie);
    // A scripted result makes this read fail (negative) or deliver at most
    // that many bytes.
    static const std::string function = "open_text_file read";
    if (auto r = standin::detail::scripted(function)) {
        if (*r < 0) return -1;
        if (static_cast<std::uint64_t>(*r) < size) size = static_cast<size_t>(*r);
    }
    if (s->ended || size == 0) return 0;
    const std::size_t got = std::fread(buffer, 1, size, s->raw);
    if (got == 0) {
        if (std::ferror(s->raw)) return -1;
        s->ended = true;
        return 0;
    }
    // Empty only when the block begins with Ctrl-Z: the end of the file.
    return static_cast<ssize_t>(translate(*s, buffer, got));
}

int close_text(void* cookie) {
    std::unique_ptr<text_stream> s(static_cast<text_stream*>(cookie));
    --open_files;
    return std::fclose(s->raw);
}

} // namespace

namespace standin {
int open_text_files() {
    return open_files;
}
} // namespace standin

FILE* open_text_file(const char* windows_path) {
    using namespace standin::detail;
    record("open_text_file", arg(windows_path));
    if (windows_path == nullptr) return nullptr;
    FILE* raw = std::fopen(standin::linux_path_of(windows_path).c_str(), "rb");
    if (raw == nullptr) return nullptr;
    auto stream = std::make_unique<text_stream>(text_stream{raw});
    cookie_io_functions_t io{read_text, nullptr, nullptr, close_text};
    FILE* f = fopencookie(stream.get(), "r", io);
    if (f == nullptr) {
        std::fclose(raw);
        return nullptr;
    }
    stream.release();
    ++open_files;
    return f;
}
