// The word lookup after its list is cached (called by every screen build), and the list splitters
// that every table and save read runs through.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/base/ref.h"
#include "engine/resources/file_utils.h"
#include "src/core/game_tools_text.h"
#include "src/core/utility_words.h"
#include "src/core/word_cache.h"

namespace {

// A word list of n keys in a fresh asset folder, removed at the end.
class WordListFolder {
public:
    explicit WordListFolder(int keys) {
        std::string pattern = (std::filesystem::temp_directory_path() / "word_bench_XXXXXX").string();
        folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
        std::filesystem::create_directories(folder_ + "/word");
        std::ofstream file(folder_ + "/word/customWord.plist");
        file << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
        for (int i = 0; i < keys; ++i) file << "<key>word_" << i << "</key><string>The text of word " << i << "</string>";
        file << "</dict></plist>";
        previousRoot_ = engine::FileUtils::getInstance().getAssetRoot();
        engine::FileUtils::getInstance().setAssetRoot(folder_);
    }
    ~WordListFolder() {
        WordCache::purgesharedWordCache();
        engine::AutoreleasePool::current().drain();
        engine::FileUtils::getInstance().setAssetRoot(previousRoot_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    std::string folder_;
    std::string previousRoot_;
};

void BM_CachedWordLookup(benchmark::State& state) {
    WordListFolder folder(static_cast<int>(state.range(0)));
    Utility::getWordWithFile("customWord.plist", "word_0");  // loads and caches the list
    const std::string key = "word_" + std::to_string(state.range(0) / 2);
    for (auto _ : state) benchmark::DoNotOptimize(Utility::getWordWithFile("customWord.plist", key));
}
BENCHMARK(BM_CachedWordLookup)->Arg(50)->Arg(500);

void BM_SplitArgString(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += (i % 5 == 0 ? "{1,2,3}," : "12345,");
    for (auto _ : state) benchmark::DoNotOptimize(GameTools::splitArgString(text, ","));
}
BENCHMARK(BM_SplitArgString);

void BM_SplitString(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += "12345;";
    for (auto _ : state) benchmark::DoNotOptimize(GameTools::splitString(text, ";"));
}
BENCHMARK(BM_SplitString);

}  // namespace
