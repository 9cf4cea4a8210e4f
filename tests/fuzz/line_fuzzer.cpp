// Feeds whole files to the line reader and compares its lines with text
// mode's rules applied the plainest way: a byte at a time, a leading UTF-8
// byte-order mark dropped, CR LF to LF, a lone CR to LF, the file ended at Ctrl-Z, then pieces of
// at most 1498 characters that end after a line feed. The search for an identifier must find the
// same lines that name it.
#include "fuzz_root.h"

#include "data/data_file.h"
#include "data/line_reader.h"
#include "data/data_line.h"
#include "state/gauge_state.h"

#include <string>
#include <vector>

using namespace vostrel;

namespace {

std::vector<std::string> plain_lines(const std::uint8_t* data, std::size_t size) {
    std::string text;
    const std::size_t first =
        size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF ? 3 : 0;
    for (std::size_t i = first; i < size && data[i] != 26; ++i) {
        const bool paired = data[i] == '\r' && i + 1 < size && data[i + 1] == '\n';
        if (!paired) text += data[i] == '\r' ? '\n' : static_cast<char>(data[i]);
    }
    std::vector<std::string> lines;
    std::string piece;
    for (char c : text) {
        piece += c;
        if (c == '\n' || piece.size() == LINE_PIECE_MAX) {
            lines.push_back(piece);
            piece.clear();
        }
    }
    if (!piece.empty()) lines.push_back(piece);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prepare_fuzz_root();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    write_data_file("lines.txt", data, size);
    const std::string path = std::string(state.sim_root_path) + "\\vostrel\\lines.txt";
    std::vector<std::string> lines;
    {
        const data_file file(path.c_str());
        if (!file.is_open()) fuzz_failure("the file does not open");
        line_reader reader(file.get());
        std::string_view line;
        while (reader.next(line))
            lines.emplace_back(line);
    }
    const std::vector<std::string> plain = plain_lines(data, size);
    if (lines != plain) fuzz_failure("lines differ from text mode's");

    // The identifier: the file's first bytes up to its first blank or control byte.
    std::string ident;
    for (std::size_t i = 0; i < size && i < 6 && data[i] > ' '; ++i)
        ident += static_cast<char>(data[i] >= 'a' && data[i] <= 'z' ? data[i] - 32 : data[i]);
    std::vector<std::string> named, skipped;
    for (const std::string& line : plain)
        if (line_names(line, ident)) named.push_back(line);
    {
        const data_file file(path.c_str());
        line_reader reader(file.get());
        std::string_view line;
        while (reader.next_named(ident, line))
            skipped.emplace_back(line);
    }
    if (skipped != named) fuzz_failure("the search for the identifier lost or added lines");
    return 0;
}
