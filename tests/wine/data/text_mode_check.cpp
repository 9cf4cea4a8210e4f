// Runs under Wine against the real C runtime: the line pieces the readers
// see of files with CR LF, lone CRs and Ctrl-Z are the pieces that the
// runtime's own text mode gives for the same bytes (a text stream read a
// character at a time, a leading UTF-8 byte-order mark dropped, each CR the
// stream still holds, a lone one, read as a line feed, a piece ending after
// its line feed or at 1498 characters), for the cases of the native tests (tests/unit/data) and for
// random files; and both readers on a CR LF file whose line break falls on
// the 1498-character boundary; and the runway search, every way of its look
// at the bytes this processor has, against cutting every line. Exits 1 with
// the differences listed on standard output.
#include "data/data_file.h"
#include "data/line_reader.h"
#include "check.h"
#include "every_line_length.h"
#include "data/data_line.h"
#include "data/navaid_reader.h"
#include "data/runway_reader.h"
#include "search_samples.h"

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace vostrel;

namespace {

constexpr std::size_t PIECE = 1498;
std::string data_folder;

using check::fail;

void write_file(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return fail("cannot write " + path);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::vector<std::string> lines_of(const std::string& bytes) {
    const std::string path = data_folder + "\\lines.txt";
    write_file(path, bytes);
    std::vector<std::string> lines;
    const data_file file(path.c_str());
    if (!file.is_open()) {
        fail("cannot open " + path);
        return lines;
    }
    line_reader reader(file.get());
    std::string_view line;
    while (reader.next(line))
        lines.emplace_back(line);
    return lines;
}

// The pieces the runtime's text mode gives for the file at `path`, with the
// readers' two rules beyond it: a byte-order mark at the start is dropped,
// and a CR that text mode leaves (one not before a line feed) ends a line.
std::vector<std::string> runtime_lines_of(const std::string& path) {
    std::vector<std::string> lines;
    FILE* f = std::fopen(path.c_str(), "rt");
    if (f == nullptr) {
        fail("the runtime cannot open " + path);
        return lines;
    }
    std::string stream;
    for (int c; (c = std::getc(f)) != EOF;)
        stream += static_cast<char>(c == '\r' ? '\n' : c);
    if (stream.starts_with("\xEF\xBB\xBF")) stream.erase(0, 3);
    std::string piece;
    for (char c : stream) {
        piece += c;
        if (c == '\n' || piece.size() == PIECE) lines.push_back(std::move(piece)), piece.clear();
    }
    if (!piece.empty()) lines.push_back(piece);
    std::fclose(f);
    return lines;
}

std::string shown(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) {
        out += "[";
        for (char c : l.substr(0, 30)) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, c >= 32 && c < 127 ? "%c" : "\\x%02X",
                          static_cast<unsigned char>(c));
            out += escaped;
        }
        out += l.size() > 30 ? "... " + std::to_string(l.size()) + "]" : "]";
    }
    return out;
}

// The module's pieces of `bytes` against the runtime's, and against
// `expected` when given.
void check_lines(const std::string& bytes, const std::vector<std::string>* expected = nullptr) {
    const auto got = lines_of(bytes);
    const auto runtime = runtime_lines_of(data_folder + "\\lines.txt");
    if (got != runtime) fail("lines " + shown(got) + ", the runtime's " + shown(runtime));
    if (expected != nullptr && got != *expected)
        fail("lines " + shown(got) + ", expected " + shown(*expected));
}

void check_lines(const std::string& bytes, const std::vector<std::string>& expected) {
    check_lines(bytes, &expected);
}

void test_line_pieces() {
    const std::string LONG(PIECE, 'x');
    check_lines("", {});
    check_lines("AB", {"AB"});
    check_lines("A\r\nB\r\n", {"A\n", "B\n"});
    check_lines("A\rB\r", {"A\n", "B\n"});
    check_lines("A\r\r\nB", {"A\n", "\n", "B"});
    check_lines("A\n\x1A"
                "B\n",
                {"A\n"});
    check_lines("A\r\x1A\n", {"A\n"});
    check_lines("\x1A"
                "A\n",
                {});
    check_lines("A\r", {"A\n"});
    check_lines("\xEF\xBB\xBF"
                "A\rB\n",
                {"A\n", "B\n"});
    check_lines(LONG.substr(1) + "\rB", {LONG.substr(1) + "\n", "B"});
    check_lines(std::string("A\0B\nC\n", 6), {std::string("A\0B\n", 4), "C\n"});
    check_lines("\xE9\xFF\n", {"\xE9\xFF\n"});
    check_lines(LONG + "\n", {LONG, "\n"});
    check_lines(LONG.substr(1) + "\r\nB", {LONG.substr(1) + "\n", "B"});
    check_lines(LONG + LONG + "yz", {LONG, LONG, "yz"});

    // CR LF on every boundary of the runtime's buffers.
    const text_mode_file file = every_line_length(PIECE);
    check_lines(file.bytes, file.lines);

    // Random files of line feeds, CRs, Ctrl-Z, zero bytes and letters, with
    // lines around the piece length.
    std::mt19937 random(1498);
    for (int file = 0; file < 300; ++file) {
        std::string random_bytes;
        const std::size_t size = random() % 4000;
        const bool long_lines = file % 2 == 0;
        while (random_bytes.size() < size) {
            const unsigned pick = random() % (long_lines ? 2000 : 20);
            random_bytes += pick == 0   ? '\n'
                            : pick == 1 ? '\r'
                            : pick == 2 ? '\x1A'
                            : pick == 3 ? '\0'
                                        : 'a';
            if (pick == 4) random_bytes += "\r\n";
        }
        check_lines(random_bytes);
    }
}

// The runway search in this build: every way of the look for line starts
// the processor has gives what the byte-at-a-time way gives, and the search
// finds the lines that cutting every line finds.
void test_search() {
    const int block = first_block_the_ways_differ_on(3000);
    if (block != NO_BLOCK)
        return fail("a way of the look for line starts differs on block " + std::to_string(block));
    std::mt19937 random(23);
    const std::string path = data_folder + "\\search.txt";
    for (int file = 0; file < 60; ++file) {
        const std::string ident = SEARCH_IDENTS[file % 4];
        const std::string bytes = random_search_file(random, 3 * line_reader::BUFFER_SIZE);
        std::vector<std::string> named;
        for (const std::string& line : lines_of(bytes))
            if (line_names(line, ident)) named.push_back(line);
        write_file(path, bytes);
        const data_file opened(path.c_str());
        line_reader reader(opened.get());
        std::vector<std::string> found;
        std::string_view line;
        while (reader.next_named(ident, line))
            found.emplace_back(line);
        if (found != named)
            return fail("the search for " + ident + " differs from every line's on file " +
                        std::to_string(file));
    }
}

void test_readers() {
    write_file(data_folder + "\\prwydata.txt",
               "KAAA 0 1 09\r\nkxyz 0 13 09_X1_094_7000_110.30_092 27\r\nKBBB 0 1 09\r\n\x1A"
               "KBBB 0 2 18\r\n");
    read_runway_data("KXYZ");
    if (state.runways.count != 2 || state.airport_elevation != "13" ||
        state.runways.table[2].frequency != "110.30" || state.runways.table[2].course != 94.0)
        fail("runway reader on a CR LF file");
    read_runway_data("KBBB");
    if (state.airport_elevation != "1") fail("runway reader: Ctrl-Z ends the file");

    const std::string first = "KXYZ AAA VOR 113.10" + std::string(PIECE - 20, ' ');
    write_file(data_folder + "\\pnavdata.txt", first + "\r\nKABC B NDB 1\r\n BBB NDB 320\r\n");
    read_navaid_data("KXYZ");
    if (state.navaids.count != 1 || state.navaids.table[1].frequency != "113.10")
        fail("navaid reader: CR LF on the piece boundary is one line break (count " +
             std::to_string(state.navaids.count) + ")");

    // As editors save them: lone CRs, and a byte-order mark before the first airport.
    write_file(data_folder + "\\prwydata.txt",
               "\xEF\xBB\xBFKXYZ 0 13\rKSMP 0 5 04L_S1_040_9000_110.10\r");
    read_runway_data("KXYZ");
    if (state.loaded_ident != "KXYZ" || state.runways.count != 0 || state.airport_elevation != "13")
        fail("runway reader: a lone CR ends the line, the byte-order mark is passed over");
    write_file(data_folder + "\\pnavdata.txt", "\xEF\xBB\xBFKXYZ AAA VOR 113.10\rKSMP S NDB 1\r");
    read_navaid_data("KXYZ");
    if (state.navaids.count != 1 || state.navaids.table[1].type != "VOR")
        fail("navaid reader: a lone CR ends the line, the byte-order mark is passed over");
}

} // namespace

int main() {
    char directory[MAX_PATH];
    const DWORD length = GetCurrentDirectoryA(MAX_PATH, directory);
    if (length == 0 || length >= MAX_PATH - 40) return std::printf("FAIL: current directory\n"), 1;
    const std::string root = std::string(directory) + "\\data-check-root";
    data_folder = root + "\\vostrel";
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA(data_folder.c_str(), nullptr);
    std::strcpy(state.sim_root_path, root.c_str());

    test_line_pieces();
    test_search();
    test_readers();
    if (check::failures == 0) std::printf("text mode and readers: all checks passed\n");
    return check::exit_code();
}
