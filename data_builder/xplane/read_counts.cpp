#include "xplane/read_counts.h"

#include <algorithm>

namespace data_builder {

void read_counts::reject_line(const std::string& file, long number, const std::string& reason) {
    ++lines_rejected[reason];
    long shown = std::count_if(first_rejected.begin(), first_rejected.end(),
                               [&](const rejected_line& r) { return r.file == file; });
    if (shown < SHOWN_PER_FILE) first_rejected.push_back({file, number, reason});
}

} // namespace data_builder
