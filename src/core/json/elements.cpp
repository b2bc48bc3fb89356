/*
 * Stores JSON containers as plain vectors: an object is a run of name and element pairs searched
 * from the front, an array a run of elements. Non-const indexing makes room for what is missing,
 * while const indexing throws instead. Growth may reallocate the vector, so a reference or
 * iterator taken earlier must not be used after a call that adds something.
 */
#include "src/core/json/elements.h"

#include <algorithm>

namespace json {

// Must not return: checkedGet dereferences its pointer right after the null check that calls this.
void UnknownElement::throwBadCast() { throw Exception("Bad cast"); }

// Object

Object::Object() = default;
// Defaulted here and not in the class, because Member is still incomplete where Object is
// declared.
Object::Object(const Object&) = default;
Object::Object(Object&&) noexcept = default;
Object& Object::operator=(const Object&) = default;
Object& Object::operator=(Object&&) noexcept = default;
Object::~Object() = default;

std::size_t Object::size() const { return members_.size(); }
bool Object::empty() const { return members_.empty(); }

UnknownElement& Object::operator[](std::string_view name) {
    auto found = find(name);
    if (found != members_.end()) return found->element;
    return appendUnchecked(std::string(name), UnknownElement());
}

const UnknownElement& Object::operator[](std::string_view name) const {
    auto found = find(name);
    if (found == members_.end()) throw Exception("Object member not found: " + std::string(name));
    return found->element;
}

Object::iterator Object::find(std::string_view name) {
    // The first match wins, so a second member of the same name would stay hidden behind it.
    return std::find_if(members_.begin(), members_.end(), [name](const Member& member) { return member.name == name; });
}

Object::const_iterator Object::find(std::string_view name) const {
    return std::find_if(members_.begin(), members_.end(), [name](const Member& member) { return member.name == name; });
}

bool Object::contains(std::string_view name) const { return find(name) != members_.end(); }

Object::iterator Object::erase(iterator where) { return members_.erase(where); }

bool Object::erase(std::string_view name) {
    auto found = find(name);
    if (found == members_.end()) return false;
    members_.erase(found);
    return true;
}

void Object::clear() { members_.clear(); }

Object::iterator Object::begin() { return members_.begin(); }
Object::iterator Object::end() { return members_.end(); }
Object::const_iterator Object::begin() const { return members_.begin(); }
Object::const_iterator Object::end() const { return members_.end(); }

// Order counts, since the vectors are compared pairwise: {"a":1,"b":2} differs from {"b":2,"a":1}.
bool operator==(const Object& left, const Object& right) { return left.members_ == right.members_; }

// The caller must have ruled out a repeated name; operator[] does so with find, the reader in its
// key event.
UnknownElement& Object::appendUnchecked(std::string name, UnknownElement element) {
    members_.push_back(Member{std::move(name), std::move(element)});
    return members_.back().element;
}

// Array

Array::Array() = default;
Array::Array(const Array&) = default;
Array::Array(Array&&) noexcept = default;
Array& Array::operator=(const Array&) = default;
Array& Array::operator=(Array&&) noexcept = default;
Array::~Array() = default;

std::size_t Array::size() const { return elements_.size(); }
bool Array::empty() const { return elements_.empty(); }

UnknownElement& Array::operator[](std::size_t index) {
    // With size 2, index 5 resizes to 6 and leaves nulls at 2 to 5.
    if (index >= elements_.size()) elements_.resize(index + 1);
    return elements_[index];
}

const UnknownElement& Array::operator[](std::size_t index) const {
    if (index >= elements_.size()) {
        throw Exception("Array index " + std::to_string(index) + " out of range (size " + std::to_string(elements_.size()) + ")");
    }
    return elements_[index];
}

// Taking the element by value means that a copy of one of the array's own elements is made before
// the vector can reallocate.
UnknownElement& Array::append(UnknownElement element) {
    elements_.push_back(std::move(element));
    return elements_.back();
}

Array::iterator Array::insert(const_iterator where, UnknownElement element) { return elements_.insert(where, std::move(element)); }
// Later elements move down one place, so a loop that erases must go on from the returned iterator.
Array::iterator Array::erase(const_iterator where) { return elements_.erase(where); }
void Array::clear() { elements_.clear(); }

Array::iterator Array::begin() { return elements_.begin(); }
Array::iterator Array::end() { return elements_.end(); }
Array::const_iterator Array::begin() const { return elements_.begin(); }
Array::const_iterator Array::end() const { return elements_.end(); }

bool operator==(const Array& left, const Array& right) { return left.elements_ == right.elements_; }

}  // namespace json
