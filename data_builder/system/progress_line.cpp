#include "system/progress_line.h"

#include <unistd.h>

#include <cstdio>

namespace data_builder {

progress::progress(const std::string& path, std::int64_t total)
    : name_(path.substr(path.find_last_of("/\\") + 1)), total_(total),
      shown_(total > 0 && isatty(STDERR_FILENO) == 1) {}

progress::~progress() {
    if (shown_ && drawn_) std::fprintf(stderr, "\r\033[K");
}

void progress::update(std::int64_t done) {
    if (!shown_ || done - last_ < STEP) return;
    last_ = done;
    drawn_ = true;
    std::fprintf(stderr, "\r%s: %.1f of %.1f MB", name_.c_str(), done / 1e6, total_ / 1e6);
}

} // namespace data_builder
