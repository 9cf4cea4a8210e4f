#include "session/script.h"

#include "session/command_syntax.h"
#include "session/paths.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace host {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

std::vector<std::string> split_words(const std::string& line, const std::string& file, int number) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (is_blank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos) throw script_error(file, number, "unterminated quote");
            word = line.substr(i + 1, end - i - 1);
            i = end + 1;
            if (i < line.size() && !is_blank(line[i]) && line[i] != '#')
                throw script_error(file, number, "a quoted word must end at a blank");
        } else {
            while (i < line.size() && !is_blank(line[i]) && line[i] != '#') {
                if (line[i] == '"')
                    throw script_error(file, number, "a quote may only start a word");
                word += line[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::vector<command> parse_script(const std::string& text, const std::string& file,
                                  const std::string& folder) {
    std::vector<command> script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::vector<std::string> words = split_words(line, file, number);
        if (words.empty()) continue;
        command c{file, number, words[0], {words.begin() + 1, words.end()}, folder};
        check_command(c);
        script.push_back(std::move(c));
    }
    return script;
}

std::vector<command> read_script(const std::string& path, const std::string& name) {
    // A folder opens as a stream on Linux and reads as nothing: it is no script.
    std::error_code ignored;
    if (std::filesystem::is_directory(file_system_path(path), ignored))
        throw script_error(name, 0, "cannot read the script");
    std::ifstream in(file_system_path(path), std::ios::binary);
    if (!in) throw script_error(name, 0, "cannot read the script");
    std::ostringstream text;
    text << in.rdbuf();
    return parse_script(text.str(), name, folder_of(path));
}

int parse_int(const command& c, std::size_t arg, const char* what) {
    const std::string& word = c.args.at(arg);
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(word.c_str(), &end, 10);
    if (word.empty() || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        c.fail(std::string(what) + " must be a whole number, not '" + word + "'");
    return static_cast<int>(v);
}

unsigned parse_id(const command& c, std::size_t arg) {
    const std::string& word = c.args.at(arg);
    // Decimal, or hexadecimal after 0x; a leading zero does not make it octal.
    const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
    const std::string digits = hex ? word.substr(2) : word;
    const char* allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
    errno = 0;
    unsigned long long v = digits.empty() || digits.find_first_not_of(allowed) != std::string::npos
                               ? ~0ull
                               : std::strtoull(digits.c_str(), nullptr, hex ? 16 : 10);
    if (errno == ERANGE || v > 0xFFFFFFFFull)
        c.fail("ID must be a number from 0 to 4294967295, not '" + word + "'");
    return static_cast<unsigned>(v);
}

double parse_value(const command& c, std::size_t arg) {
    const std::string& word = c.args.at(arg);
    char* end = nullptr;
    double v = std::strtod(word.c_str(), &end);
    if (word.empty() || *end != '\0') c.fail("VALUE must be a number, not '" + word + "'");
    return v;
}

} // namespace host
