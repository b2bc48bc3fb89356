#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

// Ordered container that retains its elements.
class Array : public Ref {
public:
    using Items = std::vector<RefPtr<Ref>>;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    static Array* create();  // autoreleased

    void addObject(Ref* object);
    // Inserts before index; an index past the end appends.
    void insertObject(Ref* object, std::size_t index);
    void removeObjectAtIndex(std::size_t index);  // out of range does nothing
    void removeObject(Ref* object);               // the first occurrence
    void removeAllObjects() { items_.clear(); }

    std::size_t count() const { return items_.size(); }
    // Null when out of range.
    Ref* objectAtIndex(std::size_t index) const;
    template <class T>
    T* objectAs(std::size_t index) const { return dynamic_cast<T*>(objectAtIndex(index)); }
    Ref* lastObject() const { return items_.empty() ? nullptr : items_.back().get(); }
    std::size_t indexOfObject(const Ref* object) const;  // npos when absent
    bool containsObject(const Ref* object) const { return indexOfObject(object) != npos; }

    Items::const_iterator begin() const { return items_.begin(); }
    Items::const_iterator end() const { return items_.end(); }

private:
    Array() = default;
    Items items_;
};

}  // namespace engine
