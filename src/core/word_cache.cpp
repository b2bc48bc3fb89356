/*
 * Keeps loaded word lists in one shared object, built on first request around a retained
 * dictionary from file name to list. Purging gives up the shared reference, and the destructor
 * releases the dictionary.
 */
#include "src/core/word_cache.h"

namespace {
WordCache* sharedCache = nullptr;
}

WordCache* WordCache::sharedWordCache() {
    if (sharedCache == nullptr) {
        sharedCache = new WordCache();
        sharedCache->init();
    }
    return sharedCache;
}

void WordCache::purgesharedWordCache() {
    if (sharedCache == nullptr) return;
    WordCache* cache = sharedCache;
    // Cleared before the release, so the shared pointer does not refer to a cache that is being
    // destroyed.
    sharedCache = nullptr;
    cache->release();
}

bool WordCache::init() {
    wordLists_ = engine::Dictionary::create();
    // Paired with the release in the destructor.
    wordLists_->retain();
    return true;
}

WordCache::~WordCache() {
    if (wordLists_ != nullptr) wordLists_->release();
}

engine::Dictionary* WordCache::WordByName(const std::string& fileName) const {
    return wordLists_ ? wordLists_->dictionaryForKey(fileName) : nullptr;
}

void WordCache::addWord(engine::Dictionary* words, const std::string& fileName) {
    if (wordLists_ == nullptr || words == nullptr) return;
    wordLists_->addObjectIfAbsent(fileName, words);
}

void WordCache::removeWordByName(const std::string& fileName) {
    if (wordLists_ != nullptr) wordLists_->removeObjectForKey(fileName);
}
