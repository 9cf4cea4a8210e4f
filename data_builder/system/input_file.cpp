#include "system/input_file.h"

#include "system/decoded_file.h"
#include "system/progress_line.h"

#include <cstring>
#include <vector>

namespace data_builder {

namespace {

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
