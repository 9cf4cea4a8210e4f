// A file of lines of every length from 1 to 1600 with CR LF line ends, and
// the lines that reads of at most `piece` characters of it in text mode give:
// line ends fall on every boundary of the blocks read below the line reader.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct text_mode_file {
    std::string bytes;
    std::vector<std::string> lines;
};

inline text_mode_file every_line_length(std::size_t piece) {
    text_mode_file file;
    for (std::size_t length = 1; length <= 1600; ++length) {
        const std::string body(length, static_cast<char>('a' + length % 26));
        file.bytes += body + "\r\n";
        const std::string line = body + "\n";
        for (std::size_t at = 0; at < line.size(); at += piece)
            file.lines.push_back(line.substr(at, piece));
    }
    return file;
}
