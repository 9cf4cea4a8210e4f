// Data files as the module reads them: the path below the simulator root, the
// C runtime's text mode, and the line pieces of at most 1498 characters.
#include "data/data_file.h"
#include "data/line_reader.h"
#include "data/data_line.h"
#include "every_line_length.h"
#include "search_samples.h"
#include "sim_root.h"

#include <random>
#include <string>
#include <vector>

using namespace vostrel;

namespace {

class TextFile : public sim_root {
protected:
    // The lines of the file as the readers get them.
    std::vector<std::string> lines_of(const std::string& bytes) {
        write_file("lines.txt", bytes);
        const std::string path = std::string(state.sim_root_path) + "\\vostrel\\lines.txt";
        const data_file file(path.c_str());
        EXPECT_TRUE(file.is_open());
        EXPECT_EQ(standin::open_data_files(), 1);
        std::vector<std::string> lines;
        if (!file.is_open()) return lines;
        line_reader reader(file.get());
        std::string_view line;
        while (reader.next(line))
            lines.emplace_back(line);
        return lines;
    }

    // The lines naming `ident` as the runway search finds them.
    std::vector<std::string> named_lines_of(const std::string& bytes, std::string_view ident) {
        write_file("lines.txt", bytes);
        const std::string path = std::string(state.sim_root_path) + "\\vostrel\\lines.txt";
        const data_file file(path.c_str());
        std::vector<std::string> lines;
        if (!file.is_open()) return lines;
        line_reader reader(file.get());
        std::string_view line;
        while (reader.next_named(ident, line))
            lines.emplace_back(line);
        return lines;
    }

    // The same lines taken from every line of the file.
    std::vector<std::string> lines_naming(const std::string& bytes, std::string_view ident) {
        std::vector<std::string> named;
        for (const std::string& line : lines_of(bytes))
            if (line_names(line, ident)) named.push_back(line);
        return named;
    }
};

using lines = std::vector<std::string>;
const std::string LONG(PIECE, 'x');

struct text_case {
    std::string bytes;
    lines expected;
};

TEST_F(TextFile, LinesAreTheTextModeReadsOfAtMost1498Characters) {
    const text_case cases[] = {
        {"", {}},
        {"AB", {"AB"}},
        {"A\nB\n", {"A\n", "B\n"}},
        {"A\r\nB\r\n", {"A\n", "B\n"}},
        // A lone CR ends a line as LF does, and reads as LF.
        {"A\rB\r", {"A\n", "B\n"}},
        {"A\r\r\nB", {"A\n", "\n", "B"}},
        {"A\r\nB\rC\n", {"A\n", "B\n", "C\n"}},
        {"A\n\n", {"A\n", "\n"}},
        {"A\n\x1A"
         "B\n",
         {"A\n"}},
        {"A\r\x1A\n", {"A\n"}},
        {"\x1A"
         "A\n",
         {}},
        {"A\r", {"A\n"}},
        // A UTF-8 byte-order mark is passed over at the file's start only.
        {"\xEF\xBB\xBF"
         "A\n",
         {"A\n"}},
        {"\xEF\xBB\xBF", {}},
        {"\xEF\xBB\xBF\xEF\xBB\xBF", {"\xEF\xBB\xBF"}},
        {"\xEF\xBB"
         "A\n",
         {"\xEF\xBB"
          "A\n"}},
        {"A\n\xEF\xBB\xBF"
         "B\n",
         {"A\n", "\xEF\xBB\xBF"
                 "B\n"}},
        {std::string("A\0B\nC\n", 6), {std::string("A\0B\n", 4), "C\n"}},
        {"\xE9\xFF\n", {"\xE9\xFF\n"}},
        {LONG + "\n", {LONG, "\n"}},
        {LONG.substr(1) + "\n", {LONG.substr(1) + "\n"}},
        // Text mode makes CR LF one character before the piece is cut.
        {LONG.substr(1) + "\r\nB", {LONG.substr(1) + "\n", "B"}},
        {LONG.substr(1) + "\rB", {LONG.substr(1) + "\n", "B"}},
        {LONG + LONG + "yz", {LONG, LONG, "yz"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lines_of(c.bytes), c.expected) << c.bytes.substr(0, 20);
}

TEST_F(TextFile, CarriageReturnLineFeedSplitAcrossReadsIsOneLineFeed) {
    // Reads of three bytes put the CR of every line at the end of a read.
    standin::script_result("open_data_file read", 3, 100);
    EXPECT_EQ(lines_of("AB\r\nCD\r\nE\r\r\n"), (lines{"AB\n", "CD\n", "E\n", "\n"}));
    // A lone CR at the end of a read is a line end once the next read shows it.
    EXPECT_EQ(lines_of("AB\rCD\rEF\r"), (lines{"AB\n", "CD\n", "EF\n"}));
    EXPECT_EQ(lines_of("\xEF\xBB\xBF"
                       "AB\n"),
              (lines{"AB\n"}));
}

TEST_F(TextFile, LargeFileReadsAsTheSameLinesInEveryBlock) {
    const text_mode_file file = every_line_length(PIECE);
    EXPECT_EQ(lines_of(file.bytes), file.lines);
}

TEST_F(TextFile, CarriageReturnLineFeedAndCtrlZOnTheBoundaryOfTheReadBlocks) {
    // Lines of 500 bytes up to near the end of the first block, then one
    // line (shorter than a piece) whose CR LF falls on every position around
    // the boundary.
    const std::size_t block = line_reader::BUFFER_SIZE;
    const std::string filler = std::string(498, 'f') + "\r\n";
    std::string head;
    lines head_lines;
    while (head.size() + 2 * filler.size() < block) {
        head += filler;
        head_lines.push_back(std::string(498, 'f') + "\n");
    }
    for (std::size_t cr = block - 3; cr <= block + 2; ++cr) {
        const std::string body(cr - head.size(), 'y');
        lines expected = head_lines;
        expected.push_back(body + "\n");
        expected.push_back("z\n");
        EXPECT_TRUE(lines_of(head + body + "\r\nz\r\n") == expected) << "CR at " << cr;
        // A lone CR is a line end on either side of the boundary too.
        EXPECT_TRUE(lines_of(head + body + "\rz\r") == expected) << "CR at " << cr;
        // A Ctrl-Z right after the CR ends the file; the CR, alone, ends the line.
        expected.pop_back();
        EXPECT_TRUE(lines_of(head + body + "\r\x1A\nz\r\n") == expected) << "CR at " << cr;
    }
}

TEST_F(TextFile, CtrlZEndsTheFileInALaterBlock) {
    std::string bytes;
    lines expected;
    while (bytes.size() < 3 * line_reader::BUFFER_SIZE) {
        bytes += "KXYZ 0 13 09\r\n";
        expected.push_back("KXYZ 0 13 09\n");
    }
    expected.push_back("KA");
    EXPECT_TRUE(lines_of(bytes + "KA\x1A" + bytes) == expected);
}

TEST_F(TextFile, ReadErrorEndsTheFileAndDropsTheLineItCutShort) {
    standin::script_result("open_data_file read", 6);
    standin::script_result("open_data_file read", -1);
    EXPECT_EQ(lines_of("AB\nCD\nEF\nGH\n"), (lines{"AB\n", "CD\n"}));
    standin::script_result("open_data_file read", 5);
    standin::script_result("open_data_file read", -1);
    EXPECT_EQ(lines_of("AB\nCD\nEF\nGH\n"), (lines{"AB\n"}));
}

struct skip_case {
    std::string bytes;
    std::string ident;
    lines expected;
};

TEST_F(TextFile, SearchForAnIdentifierPassesOverOnlyLinesThatDoNotNameIt) {
    const std::string filler = "QQQ 0 1 09_ILS_090_9000_109.90\r\n";
    std::string block;
    while (block.size() < 2 * line_reader::BUFFER_SIZE)
        block += filler;
    const skip_case cases[] = {
        {"KXYZ 1\nkxyz 2\r\nKXYZZ 3\nKXY\n KXYZ\nKXYZ\r\n",
         "KXYZ",
         {"KXYZ 1\n", "kxyz 2\n", "KXYZ\n"}},
        // The head of a line's second piece names it too.
        {LONG + "KXYZ 1\n", "KXYZ", {"KXYZ 1\n"}},
        {"A\n" + std::string(HEAD_GROUP * 3, 'x') + "\nKXYZ 2\n", "KXYZ", {"KXYZ 2\n"}},
        // A line of CR LF alone, a lone CR, and a line after a Ctrl-Z.
        {"\r\nKXYZ\rA\nKXYZ 1\n\x1AKXYZ 2\n", "KXYZ", {"KXYZ\n", "KXYZ 1\n"}},
        // Lines ended by lone CRs, alone or among LF lines: each its own line.
        {"KAAA 1\rKXYZ 2\rKSMP 3\r", "KXYZ", {"KXYZ 2\n"}},
        {"KAAA 1\rKXYZ 2\nKSMP 3\rKXYZ 4\n", "KXYZ", {"KXYZ 2\n", "KXYZ 4\n"}},
        {block + "KAAA 1\rKXYZ 2\r" + block, "KXYZ", {"KXYZ 2\n"}},
        {"\xEF\xBB\xBFKXYZ 1\nKXYZ 2\n", "KXYZ", {"KXYZ 1\n", "KXYZ 2\n"}},
        {block + "KXYZ 1\r\n" + block + "KXYZ 2", "KXYZ", {"KXYZ 1\n", "KXYZ 2"}},
        {block + "K\x1A" + "KXYZ 1\n", "KXYZ", {}},
        {"K1 0\nK1\n", "K1", {"K1 0\n", "K1\n"}},
        {"KXYZ 1\n", "", {}},
    };
    for (const skip_case& c : cases) {
        EXPECT_EQ(named_lines_of(c.bytes, c.ident), c.expected) << c.bytes.substr(0, 20);
        EXPECT_EQ(lines_naming(c.bytes, c.ident), c.expected) << c.bytes.substr(0, 20);
    }
}

TEST_F(TextFile, SearchForAnIdentifierFindsWhatCuttingEveryLineFinds) {
    // Files across several read blocks (search_samples.h).
    std::mt19937 random(23);
    for (int file = 0; file < 60; ++file) {
        const std::string ident = SEARCH_IDENTS[file % 4];
        const std::string bytes = random_search_file(random, 3 * line_reader::BUFFER_SIZE);
        ASSERT_EQ(named_lines_of(bytes, ident), lines_naming(bytes, ident)) << "file " << file;
    }
}

TEST_F(TextFile, MissingFileDoesNotOpen) {
    const std::string path = std::string(state.sim_root_path) + "\\vostrel\\missing.txt";
    const data_file file(path.c_str());
    EXPECT_FALSE(file.is_open());
    EXPECT_EQ(standin::open_data_files(), 0);
}

TEST(DataPath, RootAndFileNameMustFitTheBufferWithTheTerminator) {
    char root[SIM_ROOT_PATH_SIZE] = {};
    char path[SIM_ROOT_PATH_SIZE];

    // No root: a path on the current drive's root would name another file.
    EXPECT_FALSE(compose_data_path(root, RUNWAY_FILE_NAME, path));
    EXPECT_STREQ(path, "");

    std::string fits =
        "C:\\" + std::string(SIM_ROOT_PATH_SIZE - 1 - NAVAID_FILE_NAME.size() - 3, 'F');
    std::strcpy(root, fits.c_str());
    EXPECT_TRUE(compose_data_path(root, NAVAID_FILE_NAME, path));
    EXPECT_EQ(std::string(path), fits + "\\vostrel\\pnavdata.txt");
    EXPECT_EQ(std::strlen(path), SIM_ROOT_PATH_SIZE - 1);

    std::strcpy(root, (fits + "F").c_str());
    EXPECT_FALSE(compose_data_path(root, NAVAID_FILE_NAME, path));
    EXPECT_STREQ(path, "");

    // A root that fills its buffer without a terminator is too long as well.
    std::memset(root, 'F', sizeof root);
    EXPECT_FALSE(compose_data_path(root, RUNWAY_FILE_NAME, path));
    EXPECT_STREQ(path, "");
}

} // namespace
