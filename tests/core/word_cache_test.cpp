/*
 * Checks how word lists are found, loaded and kept. A lookup by file name and key reads the list
 * from the word folder under the asset root, through the plist or the JSON reader, and stores it
 * in one shared cache that answers from then on. The fixture points the asset root at a temporary
 * folder and purges the cache around each test, since both are shared by the whole process. The
 * later tests use retain counts to show who still holds a list.
 */
#include <gtest/gtest.h>

#include "engine/base/dictionary.h"
#include "engine/base/string_object.h"
#include "engine/resources/file_utils.h"
#include "src/core/links/links.h"
#include "src/core/utility_words.h"
#include "src/core/word_cache.h"
#include "temp_folder.h"

namespace {

// The key and value go into the XML unescaped, so callers must pass text without markup
// characters.
std::string plist(const std::string& key, const std::string& value) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>" + key +
           "</key><string>" + value + "</string></dict></plist>\n";
}

// The fake reader is a free function with no fixture to write to, so it records its calls here;
// SetUp sets the count back to zero.
int jsonParseCalls = 0;
std::string jsonParsePath;

engine::Dictionary* fakeJsonParse(const std::string& path) {
    ++jsonParseCalls;
    jsonParsePath = path;
    engine::Dictionary* words = engine::Dictionary::create();
    words->setObject("title", engine::String::create("from json"));
    return words;
}

class WordLists : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = engine::FileUtils::getInstance().getAssetRoot();
        engine::FileUtils::getInstance().setAssetRoot(assets_.path());
        WordCache::purgesharedWordCache();
        jsonParseCalls = 0;
    }
    void TearDown() override {
        // The cache gives up its lists first and the drain below drops the pool's references. The
        // asset root is put back here too, before assets_ is destroyed with the fixture.
        WordCache::purgesharedWordCache();
        saveLinks().jsonParse = SaveLinks{}.jsonParse;
        engine::FileUtils::getInstance().setAssetRoot(previousRoot_);
        engine::AutoreleasePool::current().drain();
    }

    TempFolder assets_;
    std::string previousRoot_;
};

TEST_F(WordLists, AFileIsReadOnceAndKeptForTheRun) {
    assets_.write("word/customWord.plist", plist("confirm", "OK"));
    EXPECT_EQ(Utility::getWordWithFile("customWord.plist", "confirm"), "OK");
    // Changing the file no longer matters: the cached list answers.
    assets_.write("word/customWord.plist", plist("confirm", "changed"));
    EXPECT_EQ(Utility::getWordWithFile("customWord.plist", "confirm"), "OK");
    EXPECT_EQ(Utility::getWordWithFile("customWord.plist", "missing"), "");
    EXPECT_NE(WordCache::sharedWordCache()->WordByName("customWord.plist"), nullptr);
}

TEST_F(WordLists, FileNamesDifferingInCaseAreTwoLists) {
    assets_.write("word/mapSceneWord.plist", plist("k", "lower"));
    // This needs a file system that tells case apart; otherwise the second write would replace the
    // first file.
    assets_.write("word/MapSceneWord.plist", plist("k", "upper"));
    EXPECT_EQ(Utility::getWordWithFile("mapSceneWord.plist", "k"), "lower");
    EXPECT_EQ(Utility::getWordWithFile("MapSceneWord.plist", "k"), "upper");
}

TEST_F(WordLists, DefaultListAndUnreadableFiles) {
    EXPECT_EQ(Utility::getWordWithFile("boss"), "");
    // A failed load leaves no entry behind, so the file written next is found by the same lookup.
    EXPECT_EQ(WordCache::sharedWordCache()->WordByName("word.plist"), nullptr);  // not cached: retried
    assets_.write("word/word.plist", plist("boss", "A boss!"));
    EXPECT_EQ(Utility::getWordWithFile("boss"), "A boss!");
}

TEST_F(WordLists, AnyNameHoldingDotJsonGoesThroughTheJsonReader) {
    saveLinks().jsonParse = fakeJsonParse;
    // The .json sits in the middle of the name, so the choice of reader does not depend on the
    // ending.
    EXPECT_EQ(Utility::getWordWithFile("TowerWord.json.old", "title"), "from json");
    EXPECT_EQ(Utility::getWordWithFile("TowerWord.json.old", "title"), "from json");
    // Two lookups cost one parse: lists from the JSON reader are cached like the others.
    EXPECT_EQ(jsonParseCalls, 1);
    EXPECT_EQ(jsonParsePath, "word/TowerWord.json.old");
}

TEST_F(WordLists, AddingUnderACachedNameKeepsTheFirstList) {
    WordCache* cache = WordCache::sharedWordCache();
    engine::RefPtr<engine::Dictionary> first(engine::Dictionary::create());
    engine::RefPtr<engine::Dictionary> second(engine::Dictionary::create());
    cache->addWord(first.get(), "a.plist");
    cache->addWord(second.get(), "a.plist");
    EXPECT_EQ(cache->WordByName("a.plist"), first.get());
    EXPECT_EQ(first->retainCount(), 3u);  // ours, the pool's and the cache's
    // The refused list gained no reference: just ours and the pool's.
    EXPECT_EQ(second->retainCount(), 2u);
    cache->removeWordByName("a.plist");
    // Removing a name that was not added must do no harm.
    cache->removeWordByName("never.plist");
    EXPECT_EQ(cache->WordByName("a.plist"), nullptr);
    EXPECT_EQ(first->retainCount(), 2u);
}

TEST_F(WordLists, PurgeStartsAnEmptyCache) {
    engine::RefPtr<engine::Dictionary> words(engine::Dictionary::create());
    WordCache::sharedWordCache()->addWord(words.get(), "a.plist");
    WordCache::purgesharedWordCache();
    WordCache::purgesharedWordCache();  // nothing to purge
    EXPECT_EQ(WordCache::sharedWordCache()->WordByName("a.plist"), nullptr);
    // The pool still holds its reference from create() until this drain, and without it the count
    // would be 2.
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(words->retainCount(), 1u);  // only ours is left
}

}  // namespace
