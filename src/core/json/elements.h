#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// The JSON element model every JSON use of the game goes through: objects keep their members in
// insertion order, numbers are doubles, and typed access either throws json::Exception (const
// access, `as`) or turns the element into the asked type (`convertTo`, non-const `operator[]`).
namespace json {

// The only exception the game ever sees; callers catch it where text is parsed or elements are read.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// A scalar element around its plain C++ value. No implicit conversion back, so that comparing an
// element with a plain value is never ambiguous.
template <class T>
class Scalar {
public:
    Scalar() = default;
    Scalar(T value) : value_(std::move(value)) {}

    const T& value() const { return value_; }
    T& value() { return value_; }

    friend bool operator==(const Scalar&, const Scalar&) = default;

private:
    T value_{};
};

using String = Scalar<std::string>;
using Number = Scalar<double>;
using Boolean = Scalar<bool>;

struct Null {
    friend bool operator==(Null, Null) { return true; }
};

class UnknownElement;

// Members in insertion order; names are looked up linearly, which suits the small objects the game
// reads by name (large ones, the game tables, are walked in order).
class Object {
public:
    struct Member;
    using Members = std::vector<Member>;
    using iterator = Members::iterator;
    using const_iterator = Members::const_iterator;

    Object();
    Object(const Object&);
    Object(Object&&) noexcept;
    Object& operator=(const Object&);
    Object& operator=(Object&&) noexcept;
    ~Object();

    std::size_t size() const;
    bool empty() const;

    // A missing member is appended as null, so the object grows by reading; see UnknownElement::convertTo.
    UnknownElement& operator[](std::string_view name);
    // Throws json::Exception when the member is missing.
    const UnknownElement& operator[](std::string_view name) const;

    iterator find(std::string_view name);  // end() when missing
    const_iterator find(std::string_view name) const;
    bool contains(std::string_view name) const;

    iterator erase(iterator where);
    bool erase(std::string_view name);  // whether a member was removed
    void clear();

    iterator begin();
    iterator end();
    const_iterator begin() const;
    const_iterator end() const;

    friend bool operator==(const Object& left, const Object& right);

private:
    friend class Reader;
    // Appends without looking for an existing member of that name (the reader checks on its own).
    UnknownElement& appendUnchecked(std::string name, UnknownElement element);

    Members members_;
};

class Array {
public:
    using Elements = std::vector<UnknownElement>;
    using iterator = Elements::iterator;
    using const_iterator = Elements::const_iterator;

    Array();
    Array(const Array&);
    Array(Array&&) noexcept;
    Array& operator=(const Array&);
    Array& operator=(Array&&) noexcept;
    ~Array();

    std::size_t size() const;
    bool empty() const;

    // An index past the end grows the array with nulls up to it.
    UnknownElement& operator[](std::size_t index);
    // Throws json::Exception when the index is past the end.
    const UnknownElement& operator[](std::size_t index) const;

    UnknownElement& append(UnknownElement element);  // returns the new last element
    iterator insert(const_iterator where, UnknownElement element);
    iterator erase(const_iterator where);
    void clear();

    iterator begin();
    iterator end();
    const_iterator begin() const;
    const_iterator end() const;

    friend bool operator==(const Array& left, const Array& right);

private:
    Elements elements_;
};

enum class Type { Null, Boolean, Number, String, Object, Array };

// Holds any element; a default-constructed one is null.
class UnknownElement {
public:
    UnknownElement() = default;
    UnknownElement(Null) {}
    UnknownElement(Boolean value) : value_(value) {}
    UnknownElement(Number value) : value_(value) {}
    UnknownElement(String value) : value_(std::move(value)) {}
    UnknownElement(Object value) : value_(std::move(value)) {}
    UnknownElement(Array value) : value_(std::move(value)) {}
    UnknownElement(const char* text) : value_(String(text)) {}
    UnknownElement(std::string text) : value_(String(std::move(text))) {}
    UnknownElement(bool value) : value_(Boolean(value)) {}
    template <class T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
    UnknownElement(T number) : value_(Number(static_cast<double>(number))) {}

    Type type() const { return static_cast<Type>(value_.index()); }
    template <class T>
    bool is() const { return std::holds_alternative<T>(value_); }

    // The element as T; throws json::Exception("Bad cast") when it holds another type.
    template <class T>
    const T& as() const { return checkedGet<T>(*this); }
    template <class T>
    T& as() { return checkedGet<T>(*this); }

    // The element as T; when it holds another type it first becomes a default T (0, "", false,
    // empty), so reading an absent or mistyped member leaves that default in place.
    template <class T>
    T& convertTo() {
        if (!is<T>()) value_ = T();
        return std::get<T>(value_);
    }

    // Shortcuts for the common reads of containers; they throw like `as`.
    UnknownElement& operator[](std::string_view name) { return as<Object>()[name]; }
    const UnknownElement& operator[](std::string_view name) const { return as<Object>()[name]; }
    UnknownElement& operator[](std::size_t index) { return as<Array>()[index]; }
    const UnknownElement& operator[](std::size_t index) const { return as<Array>()[index]; }

    // Calls visitor with the held element (Null, Boolean, Number, String, Object or Array).
    template <class Visitor>
    decltype(auto) visit(Visitor&& visitor) const { return std::visit(std::forward<Visitor>(visitor), value_); }
    template <class Visitor>
    decltype(auto) visit(Visitor&& visitor) { return std::visit(std::forward<Visitor>(visitor), value_); }

    friend bool operator==(const UnknownElement& left, const UnknownElement& right) { return left.value_ == right.value_; }

private:
    template <class T, class Self>
    static auto& checkedGet(Self& self) {
        auto* held = std::get_if<T>(&self.value_);
        if (held == nullptr) throwBadCast();
        return *held;
    }
    [[noreturn]] static void throwBadCast();

    // The order matches Type.
    std::variant<Null, Boolean, Number, String, Object, Array> value_;
};

struct Object::Member {
    std::string name;
    UnknownElement element;

    friend bool operator==(const Member&, const Member&) = default;
};

}  // namespace json
