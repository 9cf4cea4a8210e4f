// A long read's progress on standard error, when that is a terminal.
#pragma once

#include <cstdint>
#include <string>

namespace data_builder {

// "apt.dat.gz: 12.0 of 26.8 MB" on one terminal line, redrawn as reading
// goes on; nothing when standard error is not a terminal.
class progress {
public:
    progress(const std::string& path, std::int64_t total);
    ~progress();
    progress(const progress&) = delete;
    progress& operator=(const progress&) = delete;

    void update(std::int64_t done);

private:
    static constexpr std::int64_t STEP = 4 << 20;
    std::string name_;
    std::int64_t total_;
    std::int64_t last_ = 0;
    bool shown_;
    bool drawn_ = false;
};

} // namespace data_builder
