#pragma once

// WordCache: every word list loaded so far, by the file name the caller used ("customWord.plist",
// without the "word/" folder), kept for the rest of the run so a file is read at most once.

#include <string>

#include "engine/base/dictionary.h"
#include "engine/base/ref.h"

class WordCache : public engine::Ref {
public:
    // Created on first use; lives until purgesharedWordCache.
    static WordCache* sharedWordCache();
    // Releases the cache and every list in it; the next sharedWordCache starts empty.
    static void purgesharedWordCache();

    // The cached word list, or null when the name is not cached.
    engine::Dictionary* WordByName(const std::string& fileName) const;
    // Stores and retains the list when the name is not cached yet; an existing entry stays.
    void addWord(engine::Dictionary* words, const std::string& fileName);
    // Drops the name's list; a name that is not cached changes nothing.
    void removeWordByName(const std::string& fileName);

    ~WordCache() override;

private:
    WordCache() = default;
    bool init();

    engine::Dictionary* wordLists_ = nullptr;  // owned: file name to word list
};
