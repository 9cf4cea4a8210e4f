// The session-script language: what it accepts, and the line and message of
// everything it refuses before a command runs.
#include "session/call_conditions.h"
#include "session/command_actions.h"
#include "session/command_syntax.h"
#include "session/script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

using host::command;
using host::parse_script;
using host::script_error;

namespace {

std::string error_of(const std::string& text) {
    try {
        parse_script(text, "s.session", "/scripts");
    } catch (const script_error& e) {
        return e.text();
    }
    return "accepted";
}

TEST(Script, WordsQuotesCommentsAndBlankLines) {
    auto script = parse_script("# heading\n\n  place \"KVB Flaps\"  # the flap gauge\r\n"
                               "click V2 10 -3\nvar 0x148 nan\nframe\nvar 060 1\n",
                               "s.session", "/scripts");
    ASSERT_EQ(script.size(), 5u);
    EXPECT_EQ(script[0].line, 3);
    EXPECT_EQ(script[0].name, "place");
    EXPECT_EQ(script[0].args, std::vector<std::string>{"KVB Flaps"});
    EXPECT_EQ(script[1].args, (std::vector<std::string>{"V2", "10", "-3"}));
    EXPECT_EQ(host::parse_id(script[2], 0), 328u);
    EXPECT_TRUE(std::isnan(host::parse_value(script[2], 1)));
    EXPECT_EQ(script[3].line, 6);
    EXPECT_EQ(script[3].folder, "/scripts");
    EXPECT_EQ(host::parse_id(script[4], 0), 60u); // decimal, not octal
}

TEST(Script, ErrorsNameTheFileAndLine) {
    struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"frame\nfly V2\n", "s.session:2: unknown command 'fly'"},
        {"place\n", "s.session:1: wrong arguments: place GAUGE [as NAME]"},
        {"place V2 second\n", "s.session:1: wrong arguments: place GAUGE [as NAME]"},
        {"place V2 with second\n", "s.session:1: wrong arguments: place GAUGE [as NAME]"},
        {"place V2 as \"\"\n", "s.session:1: wrong arguments: place GAUGE [as NAME]"},
        {"root a b\n", "s.session:1: wrong arguments: root [PATH [missing \"WHAT TO DO\"]]"},
        {"root a else b\n", "s.session:1: wrong arguments: root [PATH [missing \"WHAT TO DO\"]]"},
        {"root a missing \"\"\n",
         "s.session:1: wrong arguments: root [PATH [missing \"WHAT TO DO\"]]"},
        {"click V2 10\n", "s.session:1: wrong arguments: click GAUGE X Y"},
        {"click V2 ten 3\n", "s.session:1: X must be a whole number, not 'ten'"},
        {"click V2 1 3000000000\n", "s.session:1: Y must be a whole number, not '3000000000'"},
        {"frame -1\n", "s.session:1: frame count must not be negative"},
        {"var 4294967296 1\n",
         "s.session:1: ID must be a number from 0 to 4294967295, not '4294967296'"},
        {"var -1 1\n", "s.session:1: ID must be a number from 0 to 4294967295, not '-1'"},
        {"var 0x 1\n", "s.session:1: ID must be a number from 0 to 4294967295, not '0x'"},
        {"var 0x-3 1\n", "s.session:1: ID must be a number from 0 to 4294967295, not '0x-3'"},
        {"var 60 1.0x\n", "s.session:1: VALUE must be a number, not '1.0x'"},
        {"down LSHIFT SHIFT\n", "s.session:1: unknown key 'SHIFT'"},
        {"type KX-1\n", "s.session:1: type takes letters and digits only, not '-'"},
        {"place \"KVB Flaps\n", "s.session:1: unterminated quote"},
        {"place a\"b\n", "s.session:1: a quote may only start a word"},
        {"\n\n\nshow\n", "s.session:4: wrong arguments: show GAUGE"},
        {"conditions stack\n", "s.session:1: conditions take pairs: a name, then its value"},
        {"conditions precision 32\n", "s.session:1: precision is 24, 53 or 64, not '32'"},
        {"conditions rounding odd\n",
         "s.session:1: rounding is nearest, down, up or zero, not 'odd'"},
        {"conditions stack 2\n", "s.session:1: stack is 0, 4, 8 or 12, not '2'"},
        {"conditions unmask invalid,nan\n",
         "s.session:1: unknown exception 'nan' (invalid, denormal, zero-divide, overflow, "
         "underflow, inexact or none)"},
        {"conditions speed 3\n", "s.session:1: unknown condition 'speed' (precision, rounding, "
                                 "unmask, stack or directory)"},
        {"conditions stack 4 stack 8\n", "s.session:1: condition 'stack' named twice"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(error_of(c.text), c.error) << c.text;
}

// The language's page names every command by the usage a wrong count prints.
TEST(Script, EveryCommandIsDocumentedByItsUsage) {
    std::ifstream page(TEST_HOSTS_PAGE);
    std::ostringstream text;
    text << page.rdbuf();
    ASSERT_FALSE(text.str().empty()) << TEST_HOSTS_PAGE;
    // A bar inside a table's cell is written \|.
    std::string page_text = text.str();
    for (std::size_t at; (at = page_text.find("\\|")) != std::string::npos;)
        page_text.erase(at, 1);
    for (const host::command_syntax& row : host::command_table()) {
        EXPECT_NE(page_text.find("`" + std::string(row.usage) + "`"), std::string::npos)
            << row.usage;
        EXPECT_EQ(error_of(std::string(row.name) + " 1 2 3 4 5 6 7 8 9\n").find("unknown"),
                  std::string::npos)
            << row.name;
    }
}

// The runner carries out every command the parser accepts.
TEST(Script, EveryCommandTheParserAcceptsHasAnAction) {
    for (const host::command_syntax& row : host::command_table())
        EXPECT_NE(host::action_of(row.name), nullptr) << row.name;
    EXPECT_EQ(host::action_of("fly"), nullptr);
}

// The x87 control word a call runs under, from Wine's 0x037F and Windows' 0x027F.
TEST(Script, ConditionsMakeTheControlWord) {
    const struct {
        const char* words;
        unsigned from, control_word;
    } cases[] = {
        {"conditions", 0x037F, 0x037F},
        {"conditions precision 24", 0x037F, 0x007F},
        {"conditions precision 53 rounding zero", 0x037F, 0x0E7F},
        {"conditions precision 64 rounding down", 0x027F, 0x077F},
        {"conditions rounding up unmask invalid,zero-divide", 0x027F, 0x0A7A},
        {"conditions unmask none", 0x0272, 0x027F},
        {"conditions unmask overflow,underflow,inexact,denormal", 0x037F, 0x0345},
    };
    for (const auto& c : cases) {
        const auto script = parse_script(std::string(c.words) + "\n", "s.session", "/scripts");
        EXPECT_EQ(host::parse_conditions(script.at(0)).control_word(c.from), c.control_word)
            << c.words;
    }
    const auto script =
        parse_script("conditions stack 12 directory elsewhere\n", "s.session", "/scripts");
    const host::call_conditions stack = host::parse_conditions(script.at(0));
    EXPECT_EQ(stack.stack_offset, 12);
    EXPECT_EQ(stack.directory, "/scripts/elsewhere");
    EXPECT_FALSE(stack.plain_fpu());
    EXPECT_TRUE(host::parse_conditions(parse_script("conditions\n", "s", "/").at(0)).plain_fpu());
}

TEST(Script, AMissingScriptIsAnError) {
    try {
        host::read_script("/nonexistent/none.session", "none.session");
        ADD_FAILURE() << "read a script that is not there";
    } catch (const script_error& e) {
        EXPECT_EQ(e.text(), "none.session: cannot read the script");
    }
}

} // namespace
