// A count with the first few of what it counts, as the summary lists them.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace data_builder {

struct counted_list {
    static constexpr std::size_t SHOWN = 5;
    long count = 0;
    std::vector<std::string> first;

    void add(std::string item) {
        if (++count <= static_cast<long>(SHOWN)) first.push_back(std::move(item));
    }
};

} // namespace data_builder
