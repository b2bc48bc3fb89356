// The game data's start-up over the shipped content pack (the eleven tables, the event table, the
// reset and the digest test), the eleven tables alone and the two JSON tokenizers over them, and
// one save and one load of a late-game hero with six worn pieces, a full storage and ten
// mercenaries.

#include <benchmark/benchmark.h>
#include <simdjson.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/resources/file_utils.h"
#include "content/content_digests.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_random.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"

namespace {

// The built asset tree beside the benchmark program: build/<preset>/assets.
std::string assetFolder() {
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    return (program.parent_path().parent_path() / "assets").string();
}

class GameDataFolder {
public:
    GameDataFolder() {
        char pattern[] = "/tmp/rq_game_data_bench_XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        folder_ = pattern;
        resetConfigurationGlobals();
        engine::FileUtils::getInstance().setWritablePath(folder_);
        engine::FileUtils::getInstance().setAssetRoot(assetFolder());
        sCurRecordFile = "a_file_android_1_0";
        GameTools::setFixedRandomSeed(11);
        RQUserDefault::purgeSharedUserDefault();
        RQDataBase::purgeSharedDataBase();
    }
    ~GameDataFolder() {
        RQDataBase::purgeSharedDataBase();
        RQUserDefault::purgeSharedUserDefault();
        engine::AutoreleasePool::current().drain();
        GameTools::clearFixedRandomSeed();
        std::filesystem::remove_all(folder_);
    }

private:
    std::string folder_;
};

// A level-40 hero wearing a piece in every slot, with 40 stored pieces and ten mercenaries.
bool outfitHero(RQDataBase* data) {
    data->deleteHero();
    data->createHero(0, "Bencher", 1, 17, 20);
    RQHero* hero = data->mainHero;
    if (!hero) return false;
    for (int i = 1; i < 40; ++i) hero->levelUp();
    RQUserDefault::SaveCounter batch;
    for (int type = 0; type < 6; ++type) {
        if (RQEquipment* piece = data->creatEquipmentWith(40, 1, type, 4)) {
            hero->loadEquipment(piece, false);
            piece->release();
        }
    }
    for (int i = 0; i < 40; ++i) {
        if (RQEquipment* piece = data->creatEquipmentWith(10 + i % 30, 1, i % 6, i % 5)) {
            hero->addEquipToStorage(piece, -1);
            piece->release();
        }
    }
    for (int i = 0; i < 10; ++i) {
        RQHero* mercenary = data->creatMercenaryWith(40, true, i % 6, -1, -1);
        hero->addMercenary(mercenary);
        mercenary->release();
    }
    hero->setMember1(Teammate{0, hero->getMercenaryList()[0]});
    for (int item = 0; item < 7; ++item) hero->addItem(item, item + 1);
    hero->isChanged = true;
    data->saveHero();
    return hero->getStorage().size() == 40 && hero->getMercenaryList().size() == 10;
}

// The eleven table files in the order the game data reads them.
std::vector<std::string> tableFiles() {
    std::vector<std::string> files(std::begin(rq_content::kTableFiles), std::end(rq_content::kTableFiles));
    files.insert(files.begin() + 8, "word/SkillDescribe.json");
    return files;
}

// The eleven tables alone, read as the game data's start-up reads them.
void BM_ElevenTables(benchmark::State& state) {
    GameDataFolder folder;
    const std::vector<std::string> files = tableFiles();
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const std::string& file : files) rows += RQDataBase::JsonParse(file)->count();
        state.PauseTiming();
        engine::AutoreleasePool::current().drain();
        state.ResumeTiming();
    }
    if (rows == 0) state.SkipWithError("the content pack's tables did not load");
}
BENCHMARK(BM_ElevenTables)->Unit(benchmark::kMillisecond);

// The tokenizers alone over the eleven tables' texts: nlohmann's (which the exact reader drives)
// validating without building anything, and simdjson's, which the tables' fast path builds from.
void BM_TableTokenizer(benchmark::State& state, bool simd) {
    GameDataFolder folder;
    std::vector<std::string> texts;
    std::int64_t bytes = 0;
    for (const std::string& file : tableFiles()) {
        texts.push_back(engine::FileUtils::getInstance().getFileData(file).value_or(""));
        bytes += static_cast<std::int64_t>(texts.back().size());
    }
    simdjson::dom::parser parser;
    bool valid = true;
    for (auto _ : state) {
        for (const std::string& text : texts) {
            valid = valid && (simd ? parser.parse(text).error() == simdjson::SUCCESS : nlohmann::json::accept(text));
        }
    }
    if (!valid || bytes == 0) state.SkipWithError("a table is not well-formed JSON");
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK_CAPTURE(BM_TableTokenizer, nlohmann, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TableTokenizer, simdjson, true)->Unit(benchmark::kMillisecond);

// A process starts without game data, so the teardown of the previous one is left out.
void BM_GameDataStartUp(benchmark::State& state) {
    GameDataFolder folder;
    for (auto _ : state) {
        state.PauseTiming();
        RQDataBase::purgeSharedDataBase();
        state.ResumeTiming();
        benchmark::DoNotOptimize(RQDataBase::sharedDataBase()->equipmentTable);
        engine::AutoreleasePool::current().drain();
    }
    RQDataBase* data = RQDataBase::sharedDataBase();
    if (!data->equipmentTable || data->equipmentTable->count() == 0) state.SkipWithError("the content pack's tables did not load");
}
BENCHMARK(BM_GameDataStartUp)->Unit(benchmark::kMillisecond);

void BM_SaveHero(benchmark::State& state) {
    GameDataFolder folder;
    RQDataBase* data = RQDataBase::sharedDataBase();
    if (!outfitHero(data)) state.SkipWithError("the content pack lacks the hero's pieces");
    for (auto _ : state) {
        data->mainHero->isChanged = true;
        data->saveHero();
    }
    if (!RQUserDefault::lastWriteSucceeded()) state.SkipWithError("the save was not written");
}
BENCHMARK(BM_SaveHero)->Unit(benchmark::kMicrosecond);

void BM_ReadHero(benchmark::State& state) {
    GameDataFolder folder;
    RQDataBase* data = RQDataBase::sharedDataBase();
    if (!outfitHero(data)) state.SkipWithError("the content pack lacks the hero's pieces");
    int result = 0;
    for (auto _ : state) {
        data->deleteHero();
        result = data->readHero(false);
        engine::AutoreleasePool::current().drain();
    }
    if (result != 0 || !data->mainHero || data->mainHero->getMercenaryList().size() != 10) {
        state.SkipWithError("the hero did not load back");
    }
}
BENCHMARK(BM_ReadHero)->Unit(benchmark::kMicrosecond);

// The frame-tick call while nothing changed.
void BM_SaveHeroUnchanged(benchmark::State& state) {
    GameDataFolder folder;
    RQDataBase* data = RQDataBase::sharedDataBase();
    if (!outfitHero(data)) state.SkipWithError("the content pack lacks the hero's pieces");
    for (auto _ : state) data->saveHero();
}
BENCHMARK(BM_SaveHeroUnchanged);

}  // namespace
