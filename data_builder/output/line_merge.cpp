#include "output/line_merge.h"

#include "system/fields.h"

#include <algorithm>

namespace data_builder {

namespace {

// The file's lines, each with its own line end (the last may have none).
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

// The new lines in blocks of one airport each, in their order.
struct block {
    std::string ident, text;
};
std::vector<block> blocks_of(const std::string& fresh) {
    std::vector<block> blocks;
    for (const std::string& line : lines_of(fresh)) {
        const std::string ident = line_identifier(line);
        if (blocks.empty() || blocks.back().ident != ident) blocks.push_back({ident, ""});
        blocks.back().text += line;
    }
    return blocks;
}

bool listed_in(const std::vector<std::string>& idents, const std::string& ident) {
    return std::find(idents.begin(), idents.end(), ident) != idents.end();
}

} // namespace

std::string line_identifier(const std::string& line) {
    const std::size_t blank = line.find(' ');
    if (blank == 0 || blank == std::string::npos) return "";
    return to_upper(line.substr(0, blank));
}

merged_file merge_lines(const std::string& old, const std::string& fresh,
                        const std::set<std::string>& listed) {
    merged_file out;
    const std::vector<std::string> lines = lines_of(old);
    std::vector<std::string> in_old; // listed airports the old file has, in its order
    for (const std::string& line : lines) {
        const std::string ident = line_identifier(line);
        if (!ident.empty() && listed.count(ident) > 0 && !listed_in(in_old, ident))
            in_old.push_back(ident);
    }
    const std::vector<block> blocks = blocks_of(fresh);
    std::vector<bool> written(blocks.size(), false);
    const auto write = [&](std::size_t i) {
        if (!written[i]) out.text += blocks[i].text;
        written[i] = true;
    };
    for (const std::string& line : lines) {
        const std::string ident = line_identifier(line);
        if (!ident.empty() && listed.count(ident) > 0) {
            // A replaced airport's new lines take the place of its old ones.
            for (std::size_t i = 0; i < blocks.size(); ++i)
                if (blocks[i].ident == ident) write(i);
            continue;
        }
        // An airport new to the file goes before the first that follows it.
        for (std::size_t i = 0; i < blocks.size() && !ident.empty(); ++i)
            if (blocks[i].ident < ident && !listed_in(in_old, blocks[i].ident)) write(i);
        out.text += line;
        ++out.kept_lines;
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (written[i]) continue;
        if (!out.text.empty() && out.text.back() != '\n') out.text += "\r\n";
        write(i);
    }
    for (const block& b : blocks)
        (listed_in(in_old, b.ident) ? out.replaced : out.added).push_back(b.ident);
    for (const std::string& ident : in_old)
        if (std::none_of(blocks.begin(), blocks.end(),
                         [&](const block& b) { return b.ident == ident; }))
            out.removed.push_back(ident);
    return out;
}

} // namespace data_builder
