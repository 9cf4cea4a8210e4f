#include "input_file.h"

#include <zlib.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace world_data {

namespace {

struct gz_closer {
    void operator()(gzFile_s* file) const { gzclose(file); }
};
using gz_file = std::unique_ptr<gzFile_s, gz_closer>;

// "apt.dat.gz: 12.0 of 26.8 MB" on one terminal line, redrawn as reading
// goes on; nothing when standard error is not a terminal.
class progress {
public:
    progress(const std::string& path, std::int64_t total)
        : name_(path.substr(path.find_last_of('/') + 1)), total_(total),
          shown_(total > 0 && isatty(STDERR_FILENO) == 1) {}
    ~progress() {
        if (shown_ && drawn_) std::fprintf(stderr, "\r\033[K");
    }
    progress(const progress&) = delete;
    progress& operator=(const progress&) = delete;

    void update(std::int64_t done) {
        if (!shown_ || done - last_ < STEP) return;
        last_ = done;
        drawn_ = true;
        std::fprintf(stderr, "\r%s: %.1f of %.1f MB", name_.c_str(), done / 1e6, total_ / 1e6);
    }

private:
    static constexpr std::int64_t STEP = 4 << 20;
    std::string name_;
    std::int64_t total_;
    std::int64_t last_ = 0;
    bool shown_;
    bool drawn_ = false;
};

std::string_view without_cr(std::string_view text) {
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
}

} // namespace

void read_lines(const std::string& path,
                const std::function<bool(std::string_view text, long number)>& line) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) throw build_error(path + ": " + std::strerror(errno));
    if (S_ISDIR(info.st_mode)) throw build_error(path + ": is a folder, not a file");
    gz_file file(gzopen(path.c_str(), "rb"));
    if (!file) throw build_error(path + ": " + std::strerror(errno ? errno : ENOMEM));
    gzbuffer(file.get(), 1 << 18);
    progress shown(path, info.st_size);

    constexpr std::size_t BLOCK = 1 << 20;
    std::vector<char> buffer(BLOCK);
    std::size_t kept = 0; // bytes of an unfinished line at the buffer's start
    long number = 0;
    for (;;) {
        if (buffer.size() - kept < BLOCK / 2) buffer.resize(buffer.size() * 2);
        int got =
            gzread(file.get(), buffer.data() + kept, static_cast<unsigned>(buffer.size() - kept));
        int status = Z_OK;
        const char* message = gzerror(file.get(), &status);
        if (got < 0 || (status != Z_OK && status != Z_STREAM_END)) {
            bool truncated = status == Z_BUF_ERROR;
            throw build_error(path + ": " +
                              (truncated ? std::string("the gzip stream is truncated")
                                         : std::string("cannot be read (") + message + ")"));
        }
        std::size_t filled = kept + static_cast<std::size_t>(got);
        std::string_view data(buffer.data(), filled);
        std::size_t start = 0;
        for (;;) {
            const void* found = std::memchr(data.data() + start, '\n', filled - start);
            if (found == nullptr) break;
            std::size_t end =
                static_cast<std::size_t>(static_cast<const char*>(found) - data.data());
            if (!line(without_cr(data.substr(start, end - start)), ++number)) return;
            start = end + 1;
        }
        if (got == 0) {
            if (start < filled) line(without_cr(data.substr(start)), ++number);
            return;
        }
        kept = filled - start;
        std::memmove(buffer.data(), buffer.data() + start, kept);
        shown.update(gzoffset(file.get()));
    }
}

} // namespace world_data
