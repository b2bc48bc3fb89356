/*
 * Looks up visible texts by key, keeping the loaded word lists in the shared WordCache. A lookup
 * asks the cache first, loads the file on a miss, stores the list and then reads the key from it.
 * The cache is keyed by the file name as passed in, before sPathWord is put in front.
 */
#include "src/core/utility_words.h"

#include "engine/base/log.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/plist_reader.h"
#include "src/core/game_tools_values.h"
#include "src/core/links/save_links.h"
#include "src/core/shared_constants.h"
#include "src/core/word_cache.h"

namespace Utility {

namespace {

// Null when the file cannot be read (plist) or the JSON reader is not linked in.
engine::Dictionary* loadWordList(const std::string& fileName) {
    const std::string path = sPathWord + fileName;
    if (fileName.find(".json") != std::string::npos) {
        engine::log("tobrenk getWordWithFile android");
        return saveLinks().jsonParse(path);
    }
    // The property list reader gets the full path, while the JSON parser above gets the relative
    // one.
    return engine::plist::dictionaryWithContentsOfFile(engine::FileUtils::getInstance().fullPathFromRelativePath(path));
}

}  // namespace

std::string getWordWithFile(const std::string& fileName, const std::string& key) {
    WordCache* cache = WordCache::sharedWordCache();
    engine::Dictionary* words = cache->WordByName(fileName);
    if (words == nullptr) {
        words = loadWordList(fileName);
        if (words != nullptr) cache->addWord(words, fileName);
    }
    // After a failed load words is still null here, so valueForKey has to accept a null
    // dictionary.
    return GameTools::valueForKey(key, words);
}

std::string getWordWithFile(const std::string& key) { return getWordWithFile(sDefaultWordFile, key); }

}  // namespace Utility
