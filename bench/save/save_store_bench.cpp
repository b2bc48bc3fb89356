// One full hero-save write (serialise, back up, encrypt, replace the file) and one full load
// (decrypt, parse) of a save the size of a late-game hero.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/resources/file_utils.h"
#include "src/core/configuration.h"
#include "src/save/rq_user_default.h"
#include "src/save/save_backup_rules.h"

namespace {

// A writable folder with a complete hero save of about 30 kB in it.
class HeroSaveFolder {
public:
    HeroSaveFolder() {
        char pattern[] = "/tmp/rq_save_bench_XXXXXX";
        // mkdtemp writes the folder's name over the X characters, so pattern has to be a writable
        // array.
        if (!mkdtemp(pattern)) std::abort();
        folder_ = pattern;
        engine::FileUtils::getInstance().setWritablePath(folder_);
        sCurRecordFile = "a_file_android_1_0";
        // Drops any store left from an earlier benchmark, so the next sharedUserDefault call
        // starts with the folder and file name set above.
        RQUserDefault::purgeSharedUserDefault();
        // Lives until the constructor ends, so the many values set below do not each cost a full
        // write of the file.
        RQUserDefault::SaveCounter batch;
        RQUserDefault* store = RQUserDefault::sharedUserDefault();
        std::string equipment = "{";
        // Appends pieces 100 to 159, each closed by a bar. The 60 at the end of the text repeats
        // this count, so the two must change together.
        for (int piece = 0; piece < 60; ++piece) {
            equipment += std::to_string(100 + piece) + ",4,3,{1,120,150;5,33,40;9,61,80;12,14,20}|";
        }
        equipment += "}^{}^60";
        for (const char* key : sAccountKey) store->setStringForKey(key, "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
        store->setStringForKey("heroEqu", equipment);
        store->setStringForKey("heroMercenary", std::string(4000, '7'));
        for (int level = 1; level <= 49; ++level) {
            store->setStringForKey(("m" + std::to_string(level) + "_3_4").c_str(), "2,1,0,1");
        }
        // counter_2, for example, holds 74.
        for (int key = 0; key < 60; ++key) store->setIntegerForKey(("counter_" + std::to_string(key)).c_str(), key * 37);
    }
    ~HeroSaveFolder() {
        // The store goes before the folder that holds its file.
        RQUserDefault::purgeSharedUserDefault();
        std::filesystem::remove_all(folder_);
    }

private:
    std::string folder_;
};

void BM_HeroSaveWrite(benchmark::State& state) {
    HeroSaveFolder folder;
    RQUserDefault* store = RQUserDefault::sharedUserDefault();
    int gold = 0;
    for (auto _ : state) {
        // The number grows with each pass, so no write repeats the value already stored.
        store->setIntegerForKey("intGoldNum", ++gold);  // outside a batch: one full write
    }
    // Reports on the last write, not on each one.
    if (!RQUserDefault::lastWriteSucceeded()) state.SkipWithError("the save was not written");
}
BENCHMARK(BM_HeroSaveWrite)->Unit(benchmark::kMicrosecond);

void BM_HeroSaveLoad(benchmark::State& state) {
    HeroSaveFolder folder;
    for (auto _ : state) {
        // Dropping the store makes the next line load the file again; without it, later passes
        // would time a lookup in memory. The teardown is therefore part of the measured time.
        RQUserDefault::purgeSharedUserDefault();
        benchmark::DoNotOptimize(RQUserDefault::sharedUserDefault()->getStringForKey("heroEqu"));
    }
    // Checked once after the loop, on the document the last pass loaded.
    if (!RQUserDefault::isDocumentLoaded()) state.SkipWithError("the save did not load");
}
BENCHMARK(BM_HeroSaveLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
