// A data file's bytes, plain or inflated from gzip (told apart by the gzip
// mark at its start).
#pragma once

#include "system/build_error.h"
#include "system/file_system.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace data_builder {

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

} // namespace data_builder
