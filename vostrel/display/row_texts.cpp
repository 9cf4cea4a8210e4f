#include "display/row_texts.h"

#include <cstdio>

namespace vostrel {

// The precisions take the first characters of each value; snprintf cuts the
// whole text to the buffer.
line_text runway_row(const runway_entry& entry) {
    line_text row{};
    std::snprintf(row.data(), row.size(), "%-3.3s %3.3s %-6.6s %03d %6d", entry.designator.c_str(),
                  entry.label.c_str(), entry.frequency.c_str(),
                  static_cast<int>(whole_degrees_toward_zero(entry.course)),
                  static_cast<int>(entry.length));
    return row;
}

line_text navaid_row(const navaid_entry& entry) {
    line_text row{};
    std::snprintf(row.data(), row.size(), "%-3.3s %-10.10s %-3.3s %.6s ", entry.airport.c_str(),
                  entry.label.c_str(), entry.type.c_str(), entry.frequency.c_str());
    return row;
}

line_text airport_header(const text& ident, const text& elevation) {
    line_text header{};
    std::snprintf(header.data(), header.size(), "APT: %-4.6s - Elev:%.6s", ident.c_str(),
                  elevation.c_str());
    return header;
}

line_text input_line(const text& typed_ident) {
    line_text line{};
    std::snprintf(line.data(), line.size(), "> %s", typed_ident.c_str());
    return line;
}

} // namespace vostrel
