/*
 * Implements a sorted map from strings to counted references. Null is never stored, so a null from
 * objectForKey() means the key is absent.
 */
#include "engine/base/dictionary.h"

namespace engine {

Dictionary* Dictionary::create() {
    auto* dictionary = new Dictionary();
    dictionary->autorelease();
    return dictionary;
}

void Dictionary::setObject(const std::string& key, Ref* object) {
    if (!object) {
        entries_.erase(key);
        return;
    }
    entries_[key] = RefPtr<Ref>(object);
}

bool Dictionary::addObjectIfAbsent(const std::string& key, Ref* object) {
    if (!object) {
        return false;
    }
    // try_emplace leaves an existing entry untouched. False therefore means either a taken key or
    // a null object.
    return entries_.try_emplace(key, object).second;
}

void Dictionary::removeObjectForKey(const std::string& key) { entries_.erase(key); }

Ref* Dictionary::objectForKey(const std::string& key) const {
    auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : found->second.get();
}

const std::string& Dictionary::emptyText() {
    // Static, so the default fallback of textForKey() stays valid after the call.
    static const std::string empty;
    return empty;
}

const std::string& Dictionary::textForKey(const std::string& key, const std::string& fallback) const {
    const String* text = stringForKey(key);
    // The fallback comes back by reference and must outlive the use of the result.
    return text ? text->getString() : fallback;
}

std::vector<std::string> Dictionary::allKeys() const {
    // The keys are copies, so a caller may change the dictionary while walking them.
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_) {
        keys.push_back(entry.first);
    }
    return keys;
}

}  // namespace engine
