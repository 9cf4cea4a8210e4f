#include "session/instance_records.h"

#include "session/element_tree.h"

namespace host {

instance_records::instance_records(const GAUGEHDR& original) : header_(original) {
    header_.elements_list = copy_list(original.elements_list, 0);
}

// A list is copied once, however many elements share it; its entries are
// copied in order up to the null that ends it.
ELEMENT_HEADER** instance_records::copy_list(ELEMENT_HEADER** list, int depth) {
    if (list == nullptr) return nullptr;
    if (auto known = list_copies_.find(list); known != list_copies_.end()) return known->second;
    std::vector<ELEMENT_HEADER*>& copy = lists_.emplace_back();
    std::size_t count = 0;
    while (count < CHILD_LIMIT && list[count] != nullptr)
        ++count;
    copy.assign(count + 1, nullptr);
    list_copies_[list] = copy.data();
    for (std::size_t i = 0; i < count; ++i)
        copy[i] = copy_element(list[i], depth);
    return copy.data();
}

template <typename Element> ELEMENT_HEADER* instance_records::copy_as(ELEMENT_HEADER* element) {
    const Element& original = *reinterpret_cast<const Element*>(element);
    Element* copy = nullptr;
    if constexpr (std::is_same_v<Element, ELEMENT_STATIC_IMAGE>)
        copy = &static_images_.emplace_back(original);
    else if constexpr (std::is_same_v<Element, ELEMENT_NEEDLE>)
        copy = &needles_.emplace_back(original);
    else
        copy = &moving_images_.emplace_back(original);
    return &copy->header;
}

// Elements of a type the host does not know the size of stay the module's
// own, shared by every instance; so does everything below the tree's limits.
ELEMENT_HEADER* instance_records::copy_element(ELEMENT_HEADER* element, int depth) {
    if (auto known = copies_.find(element); known != copies_.end()) return known->second;
    if (depth > DEPTH_LIMIT || copies_.size() >= TREE_LIMIT) return element;
    ELEMENT_HEADER* copy = nullptr;
    switch (element->element_type) {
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
        return element;
    }
    copies_[element] = copy;
    copy->gauge_header = &header_;
    copy->next_element = copy_list(element->next_element, depth + 1);
    if (auto previous = copies_.find(element->previous_element); previous != copies_.end())
        copy->previous_element = previous->second;
    return copy;
}

} // namespace host
