#include "element_tree.h"

#include <algorithm>
#include <set>

namespace records {

namespace {

class tree_walk {
public:
    explicit tree_walk(const element_visit& visit) : visit_(visit) {}

    void list(ELEMENT_HEADER* const* elements, ELEMENT_HEADER* parent, int depth) {
        if (depth >= DEPTH_LIMIT) return;
        const std::size_t n = list_length(elements);
        for (std::size_t i = 0; i < n; ++i)
            element(elements[i], parent, depth);
    }

    void element(ELEMENT_HEADER* e, ELEMENT_HEADER* parent, int depth) {
        if (seen_.size() >= TREE_LIMIT || !seen_.insert(e).second) return;
        if (visit_(*e, parent)) list(e->next_element, e, depth + 1);
    }

private:
    const element_visit& visit_;
    std::set<const ELEMENT_HEADER*> seen_;
};

} // namespace

std::size_t list_length(ELEMENT_HEADER* const* list) {
    std::size_t n = 0;
    while (list != nullptr && n < CHILD_LIMIT && list[n] != nullptr)
        ++n;
    return n;
}

std::size_t nonlinearity_length(const ELEMENT_NEEDLE& needle) {
    if (needle.nonlinearity == nullptr || needle.nonlinearity_count <= 0) return 0;
    return std::min(static_cast<std::size_t>(needle.nonlinearity_count), NONLINEARITY_LIMIT);
}

void for_each_element(ELEMENT_HEADER* const* list, const element_visit& visit) {
    tree_walk(visit).list(list, nullptr, 0);
}

void for_each_element(ELEMENT_HEADER* root, const element_visit& visit) {
    if (root != nullptr) tree_walk(visit).element(root, nullptr, 0);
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

} // namespace records
