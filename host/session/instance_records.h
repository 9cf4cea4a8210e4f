// The records of one placement of a version-800 gauge: the simulator gives
// each instance its own copy of the module's gauge header and element tree,
// so that two placements of one gauge have their own images, device
// contexts and screen flags. The callback receives the copy's header.
#pragma once

#include "panel.h"

#include <deque>
#include <map>
#include <vector>

namespace host {

class instance_records {
public:
    explicit instance_records(const GAUGEHDR& original);
    instance_records(const instance_records&) = delete;
    instance_records& operator=(const instance_records&) = delete;

    GAUGEHDR* header() { return &header_; }

private:
    ELEMENT_HEADER* copy_element(ELEMENT_HEADER& element);
    template <typename Element> ELEMENT_HEADER* copy_as(ELEMENT_HEADER& element);
    ELEMENT_HEADER** copy_list(ELEMENT_HEADER** list);

    GAUGEHDR header_;
    // Deques keep every copy where it is while more are added.
    std::deque<ELEMENT_STATIC_IMAGE> static_images_;
    std::deque<ELEMENT_NEEDLE> needles_;
    std::deque<ELEMENT_MOVING_IMAGE> moving_images_;
    std::deque<std::vector<ELEMENT_HEADER*>> lists_;
    std::map<ELEMENT_HEADER*, ELEMENT_HEADER*> copies_; // module's element -> the copy
    std::map<ELEMENT_HEADER**, ELEMENT_HEADER**> list_copies_;
};

} // namespace host
