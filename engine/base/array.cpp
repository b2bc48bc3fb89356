/*
 * Implements a list of counted references in which null is never stored and bad indexes are
 * harmless. Lookups return plain pointers, so a null from objectAtIndex() can only mean out of
 * range.
 */
#include "engine/base/array.h"

namespace engine {

Array* Array::create() {
    auto* array = new Array();
    // The current pool releases the array when it drains, so a caller keeping it longer must
    // retain it.
    array->autorelease();
    return array;
}

void Array::addObject(Ref* object) {
    if (object) {
        items_.emplace_back(object);
    }
}

void Array::insertObject(Ref* object, std::size_t index) {
    if (!object) {
        return;
    }
    if (index >= items_.size()) {
        items_.emplace_back(object);
    } else {
        items_.emplace(items_.begin() + static_cast<std::ptrdiff_t>(index), object);
    }
}

void Array::removeObjectAtIndex(std::size_t index) {
    if (index < items_.size()) {
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

// An absent object gives npos, which is past any valid index, so nothing is removed.
void Array::removeObject(Ref* object) { removeObjectAtIndex(indexOfObject(object)); }

Ref* Array::objectAtIndex(std::size_t index) const {
    return index < items_.size() ? items_[index].get() : nullptr;
}

std::size_t Array::indexOfObject(const Ref* object) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].get() == object) {
            return i;
        }
    }
    return npos;
}

}  // namespace engine
