// The session-script language both panel hosts read: one command a line,
// words separated by blanks, double quotes around a word with blanks, `#`
// to the end of the line a comment. A script is checked whole before any of
// it runs, so a mistake on its last line stops it before its first.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace host {

// A mistake in the script: printed as FILE:LINE: what is wrong, status 2.
class script_error : public std::runtime_error {
public:
    script_error(std::string file, int line, const std::string& what)
        : std::runtime_error(what), file_(std::move(file)), line_(line) {}
    const std::string& file() const { return file_; }
    int line() const { return line_; }
    // FILE:LINE: what; a mistake of the whole file has no line.
    std::string text() const {
        std::string out = file_;
        if (line_ > 0) out.append(":").append(std::to_string(line_));
        return out.append(": ").append(what());
    }

private:
    std::string file_;
    int line_;
};

struct command {
    std::string file; // the script as it was named, for messages
    int line = 0;
    std::string name;
    std::vector<std::string> args;
    std::string folder; // the script's own folder, for relative paths

    [[noreturn]] void fail(const std::string& what) const { throw script_error(file, line, what); }
};

// Splits one line into words; throws on an unterminated quote.
std::vector<std::string> split_words(const std::string& line, const std::string& file, int number);

// Parses and checks a whole script (names, argument counts, numbers, key
// names). `file` is how the script was named; `folder` its directory.
std::vector<command> parse_script(const std::string& text, const std::string& file,
                                  const std::string& folder);

// Reads and parses a script file; a file that cannot be read is an error of
// the whole file. `name`, how the script was named, is what messages show.
std::vector<command> read_script(const std::string& path, const std::string& name);

// Number words as the commands take them; each names the argument in its
// message when the word is not a number of that kind.
int parse_int(const command& c, std::size_t arg, const char* what);
unsigned parse_id(const command& c, std::size_t arg);
double parse_value(const command& c, std::size_t arg);

} // namespace host
