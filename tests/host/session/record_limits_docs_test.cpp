// The limits the hosts read a module's records within, as the hosts' and the
// previewer's pages give them to panel designers.
#include "record_limits.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// The page with every run of blanks and line ends as one space.
std::string page_text(const char* path) {
    std::ifstream page(path);
    std::ostringstream raw;
    raw << page.rdbuf();
    std::string text;
    for (char c : raw.str()) {
        const bool blank = c == ' ' || c == '\n';
        if (!blank)
            text += c;
        else if (!text.empty() && text.back() != ' ')
            text += ' ';
    }
    return text;
}

TEST(RecordLimits, ThePagesGiveTheLimitsTheHostsRead) {
    using namespace records;
    const std::string depth = std::to_string(DEPTH_LIMIT) + " levels";
    const std::string lists = std::to_string(CHILD_LIMIT) + " entries a list and " +
                              std::to_string(TREE_LIMIT) + " elements in all";
    const std::string points = std::to_string(NONLINEARITY_LIMIT) + " points";
    const std::string hosts = page_text(TEST_HOSTS_PAGE);
    const std::string previewer = page_text(TEST_PREVIEWER_PAGE);
    ASSERT_FALSE(hosts.empty());
    ASSERT_FALSE(previewer.empty());
    for (const std::string& said : {"never past " + std::to_string(MOUSE_LIST_LIMIT) + " entries",
                                    "to " + depth, lists, "never past " + points})
        EXPECT_NE(hosts.find(said), std::string::npos) << "hosts.md: " << said;
    for (const std::string& said : {"at most " + depth + ", " + lists, "at most " + points})
        EXPECT_NE(previewer.find(said), std::string::npos) << "previewer.md: " << said;
}

} // namespace
