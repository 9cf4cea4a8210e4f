#include "input_file.h"

#include "file_system.h"

#include <zlib.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <vector>

namespace data_builder {

namespace {

// "apt.dat.gz: 12.0 of 26.8 MB" on one terminal line, redrawn as reading
// goes on; nothing when standard error is not a terminal.
class progress {
public:
    progress(const std::string& path, std::int64_t total)
        : name_(path.substr(path.find_last_of("/\\") + 1)), total_(total),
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

// A file's bytes: as they are, or inflated when the file starts with the gzip
// mark. Every member of a gzip stream is checked to its end (CRC and length);
// anything after the last member that is not another member is an error.
class decoded_file {
public:
    explicit decoded_file(const std::string& path) : path_(path), file_(path), in_(1 << 18) {
        fill(2);
        gzip_ = available_ >= 2 && static_cast<unsigned char>(in_[0]) == 0x1f &&
                static_cast<unsigned char>(in_[1]) == 0x8b;
        if (gzip_ && inflateInit2(&z_, 15 + 16) != Z_OK) throw std::bad_alloc();
        inflating_ = gzip_;
    }
    ~decoded_file() {
        if (gzip_) inflateEnd(&z_);
    }
    decoded_file(const decoded_file&) = delete;
    decoded_file& operator=(const decoded_file&) = delete;

    std::int64_t size() const { return file_.size(); }
    std::int64_t consumed() const { return read_ - static_cast<std::int64_t>(available_); }

    // Up to `size` bytes; 0 at the end of the data.
    std::size_t read(char* out, std::size_t size) {
        if (!gzip_) {
            if (available_ == 0) fill(1);
            std::size_t n = std::min(size, available_);
            std::memcpy(out, in_.data() + start_, n);
            take(n);
            return n;
        }
        z_.next_out = reinterpret_cast<Bytef*>(out);
        z_.avail_out = static_cast<uInt>(std::min<std::size_t>(size, 1u << 30));
        const uInt asked = z_.avail_out;
        while (z_.avail_out == asked) {
            if (!inflating_ && !next_member()) break;
            if (available_ == 0) fill(1);
            if (available_ == 0) fail("the gzip stream is truncated");
            z_.next_in = reinterpret_cast<Bytef*>(in_.data() + start_);
            z_.avail_in = static_cast<uInt>(available_);
            int status = inflate(&z_, Z_NO_FLUSH);
            take(available_ - z_.avail_in);
            if (status == Z_STREAM_END) {
                inflating_ = false;
            } else if (status == Z_MEM_ERROR) {
                throw std::bad_alloc();
            } else if (status != Z_OK) {
                fail(std::string("the gzip stream is corrupt (") +
                     (z_.msg != nullptr ? z_.msg : "unreadable") + ")");
            }
        }
        return asked - z_.avail_out;
    }

private:
    // After a member's end: true when another member follows.
    bool next_member() {
        fill(2);
        if (available_ == 0) return false;
        if (available_ < 2 || static_cast<unsigned char>(in_[start_]) != 0x1f ||
            static_cast<unsigned char>(in_[start_ + 1]) != 0x8b)
            fail("data after the end of the gzip stream");
        inflateReset(&z_);
        inflating_ = true;
        return true;
    }

    // Reads until at least `wanted` bytes are buffered or the file ends.
    void fill(std::size_t wanted) {
        if (available_ >= wanted || ended_) return;
        std::memmove(in_.data(), in_.data() + start_, available_);
        start_ = 0;
        while (available_ < wanted) {
            std::size_t got = file_.read(in_.data() + available_, in_.size() - available_);
            if (got == 0) {
                ended_ = true;
                return;
            }
            available_ += got;
            read_ += static_cast<std::int64_t>(got);
        }
    }
    void take(std::size_t n) {
        start_ += n;
        available_ -= n;
    }
    [[noreturn]] void fail(const std::string& why) const { throw build_error(path_ + ": " + why); }

    const std::string& path_;
    file_system::input file_;
    std::vector<char> in_;
    std::size_t start_ = 0, available_ = 0;
    std::int64_t read_ = 0;
    bool ended_ = false;
    bool gzip_ = false;
    bool inflating_ = false;
    z_stream z_{};
};

std::string_view without_cr(std::string_view text) {
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
}

} // namespace

bool read_lines(const std::string& path,
                const std::function<bool(std::string_view text, long number)>& line) {
    decoded_file file(path);
    progress shown(path, file.size());

    constexpr std::size_t BLOCK = 1 << 20;
    std::vector<char> buffer(BLOCK);
    // What follows the row that stops the parser is read too: a gzip stream
    // is only known whole at its end.
    auto drain = [&] {
        while (file.read(buffer.data(), buffer.size()) > 0) {
        }
        return true;
    };
    auto too_long = [&](long number) {
        throw build_error(path + ":" + std::to_string(number) + ": a line longer than " +
                          std::to_string(MAX_LINE_BYTES) +
                          " bytes; no line of a data file is near that long");
    };
    std::size_t kept = 0; // bytes of an unfinished line at the buffer's start
    long number = 0;
    for (;;) {
        if (buffer.size() - kept < BLOCK / 2) buffer.resize(buffer.size() * 2);
        std::size_t got = file.read(buffer.data() + kept, buffer.size() - kept);
        std::size_t filled = kept + got;
        std::string_view data(buffer.data(), filled);
        std::size_t start = 0;
        for (;;) {
            const void* found = std::memchr(data.data() + start, '\n', filled - start);
            if (found == nullptr) break;
            std::size_t end =
                static_cast<std::size_t>(static_cast<const char*>(found) - data.data());
            if (end - start >= MAX_LINE_BYTES) too_long(number + 1);
            if (!line(without_cr(data.substr(start, end - start)), ++number)) return drain();
            start = end + 1;
        }
        if (got == 0)
            return start < filled && !line(without_cr(data.substr(start)), ++number) && drain();
        kept = filled - start;
        // The unfinished line and its line end would be longer than the limit.
        if (kept >= MAX_LINE_BYTES) too_long(number + 1);
        std::memmove(buffer.data(), buffer.data() + start, kept);
        shown.update(file.consumed());
    }
}

} // namespace data_builder
