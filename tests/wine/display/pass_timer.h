// Timing of single calls for the Wine benchmarks: each sample is one call
// timed on its own with the performance counter, in microseconds.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace display_session {

// The performance counter in microseconds.
inline double now_micros() {
    static const double ticks_per_us = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart) / 1e6;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / ticks_per_us;
}

template <typename Call> double micros_of(Call&& call) {
    const double start = now_micros();
    call();
    return now_micros() - start;
}

// Samples sorted on construction, read by quantile.
class samples {
public:
    explicit samples(std::vector<double> values) : values_(std::move(values)) {
        std::sort(values_.begin(), values_.end());
    }
    double at(double quantile) const {
        if (values_.empty()) return 0.0;
        return values_[static_cast<std::size_t>(quantile *
                                                static_cast<double>(values_.size() - 1))];
    }
    double median() const { return at(0.5); }
    // "NAME_median_us 712.3" and the spread, one line each.
    void print(const char* name) const {
        std::printf("%s_median_us %.1f\n", name, median());
        std::printf("%s_p10_us %.1f\n%s_p90_us %.1f\n", name, at(0.1), name, at(0.9));
    }

private:
    std::vector<double> values_;
};

template <typename Call> samples time_calls(int count, Call&& call) {
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        micros.push_back(micros_of(call));
    return samples(std::move(micros));
}

} // namespace display_session
