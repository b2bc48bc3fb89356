#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/string_object.h"

namespace engine {

// String-keyed container that retains its values. Keys are handed out in ascending byte order
// ("1" < "10" < "2"), which several readers rely on for the order they build things in.
class Dictionary : public Ref {
public:
    using Map = std::map<std::string, RefPtr<Ref>>;

    static Dictionary* create();  // autoreleased

    // Replaces any value already stored under the key. A null object removes the key.
    void setObject(const std::string& key, Ref* object);
    // Stores the object only when the key is absent, so the first value stays; returns whether it was stored.
    bool addObjectIfAbsent(const std::string& key, Ref* object);
    void removeObjectForKey(const std::string& key);
    void removeAllObjects() { entries_.clear(); }

    // Null when absent.
    Ref* objectForKey(const std::string& key) const;
    // Null when absent or not of that type.
    template <class T>
    T* objectAs(const std::string& key) const { return dynamic_cast<T*>(objectForKey(key)); }
    String* stringForKey(const std::string& key) const { return objectAs<String>(key); }
    Dictionary* dictionaryForKey(const std::string& key) const { return objectAs<Dictionary>(key); }
    // The text stored under the key, or the fallback when there is no string there.
    const std::string& textForKey(const std::string& key, const std::string& fallback = emptyText()) const;

    bool containsKey(const std::string& key) const { return entries_.count(key) != 0; }
    std::size_t count() const { return entries_.size(); }
    std::vector<std::string> allKeys() const;  // ascending byte order

    Map::const_iterator begin() const { return entries_.begin(); }
    Map::const_iterator end() const { return entries_.end(); }

private:
    Dictionary() = default;
    static const std::string& emptyText();
    Map entries_;
};

}  // namespace engine
