#include "session/instance_records.h"

#include "element_tree.h"

#include <type_traits>

namespace host {

// The elements the tree walk reaches are copied, each once; an element of a
// type the host does not know the size of stays the module's own, shared by
// every instance, with the tree below it, and so does everything beyond the
// walk's limits. Then each list is copied once, however many elements share
// it, its entries the copies where there are copies.
instance_records::instance_records(const GAUGEHDR& original) : header_(original) {
    records::for_each_element(original.elements_list, [&](ELEMENT_HEADER& e, ELEMENT_HEADER*) {
        return copy_element(e) != nullptr;
    });
    header_.elements_list = copy_list(original.elements_list);
    for (auto& [element, copy] : copies_) {
        copy->gauge_header = &header_;
        copy->next_element = copy_list(element->next_element);
        if (auto previous = copies_.find(element->previous_element); previous != copies_.end())
            copy->previous_element = previous->second;
    }
}

template <typename Element> ELEMENT_HEADER* instance_records::copy_as(ELEMENT_HEADER& element) {
    const Element& original = reinterpret_cast<const Element&>(element);
    Element* copy = nullptr;
    if constexpr (std::is_same_v<Element, ELEMENT_STATIC_IMAGE>)
        copy = &static_images_.emplace_back(original);
    else if constexpr (std::is_same_v<Element, ELEMENT_NEEDLE>)
        copy = &needles_.emplace_back(original);
    else
        copy = &moving_images_.emplace_back(original);
    return &copy->header;
}

// The copy, or null for a type the host does not copy.
ELEMENT_HEADER* instance_records::copy_element(ELEMENT_HEADER& element) {
    ELEMENT_HEADER* copy = nullptr;
    switch (element.element_type) {
    case ELEMENT_TYPE_STATIC_IMAGE:
        copy = copy_as<ELEMENT_STATIC_IMAGE>(element);
        break;
    case ELEMENT_TYPE_NEEDLE:
        copy = copy_as<ELEMENT_NEEDLE>(element);
        break;
    case ELEMENT_TYPE_MOVING_IMAGE:
        copy = copy_as<ELEMENT_MOVING_IMAGE>(element);
        break;
    default:
        return nullptr;
    }
    copies_[&element] = copy;
    return copy;
}

ELEMENT_HEADER** instance_records::copy_list(ELEMENT_HEADER** list) {
    if (list == nullptr) return nullptr;
    if (auto known = list_copies_.find(list); known != list_copies_.end()) return known->second;
    const std::size_t count = records::list_length(list);
    std::vector<ELEMENT_HEADER*>& copy = lists_.emplace_back(count + 1, nullptr);
    for (std::size_t i = 0; i < count; ++i) {
        auto known = copies_.find(list[i]);
        copy[i] = known != copies_.end() ? known->second : list[i];
    }
    list_copies_[list] = copy.data();
    return copy.data();
}

} // namespace host
