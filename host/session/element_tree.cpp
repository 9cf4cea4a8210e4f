#include "session/element_tree.h"

#include <set>

namespace host {

namespace {

void walk(ELEMENT_HEADER* element, const std::function<void(ELEMENT_HEADER*)>& visit,
          std::set<ELEMENT_HEADER*>& seen, int depth) {
    if (element == nullptr || depth > DEPTH_LIMIT || seen.size() >= TREE_LIMIT ||
        !seen.insert(element).second)
        return;
    visit(element);
    if (element->next_element == nullptr) return;
    for (std::size_t i = 0; i < CHILD_LIMIT && element->next_element[i] != nullptr; ++i)
        walk(element->next_element[i], visit, seen, depth + 1);
}

} // namespace

void for_each_element(ELEMENT_HEADER* root, const std::function<void(ELEMENT_HEADER*)>& visit) {
    std::set<ELEMENT_HEADER*> seen;
    walk(root, visit, seen, 0);
}

IMAGE_SET* image_set_of(ELEMENT_HEADER* e) {
    switch (e->element_type) {
    case ELEMENT_TYPE_STATIC_IMAGE:
        return &reinterpret_cast<ELEMENT_STATIC_IMAGE*>(e)->image_data;
    case ELEMENT_TYPE_NEEDLE:
        return &reinterpret_cast<ELEMENT_NEEDLE*>(e)->needle_data;
    case ELEMENT_TYPE_MOVING_IMAGE:
        return &reinterpret_cast<ELEMENT_MOVING_IMAGE*>(e)->image_data;
    default:
        return nullptr;
    }
}

} // namespace host
