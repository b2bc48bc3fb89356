// Whole battles simulated headless on the shipped skill and buff tables, as the tower's fast fight
// runs them: one board fight (a hero against one monster), one team fight (a hero and two
// mercenaries against three monsters), and the first fight of a new player's road (the new hero
// against the first board's enemy from the shipped tables), each recorded as battle-video text.
// The fixed seed is set once, so the iterations simulate fights of the same fighters.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/dictionary.h"
#include "engine/base/ref.h"
#include "engine/base/string_object.h"
#include "engine/resources/file_utils.h"
#include "bench/support/first_board_fight.h"
#include "src/battle/battle_layer.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_random.h"
#include "src/model/enemy.h"
#include "src/model/hero.h"
#include "src/presentation/rq_action_manage.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"

namespace {

// The built asset tree beside the benchmark program: build/<preset>/assets.
std::string assetFolder() {
    // The link names the running program itself, so the result does not depend on the working
    // directory. It exists on Linux only, and read_symlink throws if it cannot be read.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    // Two steps up: a program at build/release/bench/x gives build/release, and so
    // build/release/assets.
    return (program.parent_path().parent_path() / "assets").string();
}

using Values = std::vector<std::pair<std::string, std::string>>;

engine::Dictionary* dictionaryOf(const Values& values) {
    engine::Dictionary* dictionary = engine::Dictionary::create();
    for (const auto& [key, value] : values) dictionary->setObject(key, engine::String::create(value));
    return dictionary;
}

// The caller owns the returned hero through the reference that new gives it; ~BattleData releases
// it.
RQHero* hero(const std::string& name, const std::string& skills, int hp) {
    Values values = {{"roleName", name}, {"hp", std::to_string(hp)}, {"sp", "120"}, {"speed", "120"},
                     {"minAttack", "40"}, {"maxAttack", "60"}, {"defend", "30"}, {"critical", "40"},
                     {"breakDef", "20"}, {"toughness", "20"}};
    // The list is cut by position, not split at commas: in "17,30,01,04,18,21" slot 2 starts at
    // character 6 and reads "01". Each id must therefore be two characters wide, with a leading
    // zero if needed, and a text shorter than 15 characters makes substr throw.
    for (int slot = 0; slot < 6; ++slot) values.emplace_back("skill" + std::to_string(slot), skills.substr(slot * 3, 2));
    auto* made = new RQHero(dictionaryOf(values));
    made->setCurrentHp(made->getHp());
    made->setCurrentSp(made->getSp());
    return made;
}

// Skills follow the same fixed-width layout as the hero's, where "-1" also fills a slot's two
// characters. The caller owns the result.
RQEnemy* monster(const std::string& name, const std::string& skills) {
    Values values = {{"roleName", name}, {"hp", "900"}, {"sp", "80"}, {"minAttack", "30"}, {"maxAttack", "45"},
                     {"defend", "25"}, {"critical", "20"}, {"toughness", "30"}};
    for (int slot = 0; slot < 6; ++slot) values.emplace_back("skill" + std::to_string(slot), skills.substr(slot * 3, 2));
    return new RQEnemy(dictionaryOf(values));
}

// Sets up and tears down process-wide state (configuration, paths, random seed, shared managers),
// so only one instance should live at a time. Each benchmark builds its own outside the timed
// loop.
class BattleData {
public:
    BattleData() {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/rq_battle_bench_XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        folder_ = pattern;
        resetConfigurationGlobals();
        // Assigned after the reset, so that the reset cannot overwrite it.
        isCheckDataFile = false;
        engine::FileUtils::getInstance().setWritablePath(folder_);
        engine::FileUtils::getInstance().setAssetRoot(assetFolder());
        sCurRecordFile = "a_file_android_1_0";
        GameTools::setFixedRandomSeed(20261227);
        // First requested here, once the paths and the seed are in place.
        RQDataBase::sharedDataBase();
        heroes = {hero("Aldric", "17,30,01,04,18,21", 600), hero("Brenna", "02,08,19,31,35,22", 500),
                  hero("Corwin", "10,11,24,23,28,38", 550)};
        enemies = {monster("Mire king", "03,12,20,22,25,-1"), monster("Bog toad", "14,15,27,29,36,37"),
                   monster("Marsh rat", "05,06,07,09,13,16")};
    }
    ~BattleData() {
        for (RQHero* member : heroes) member->release();
        for (RQEnemy* foe : enemies) foe->release();
        RQActionManage::purgeActionManage();
        RQDataBase::purgeSharedDataBase();
        RQUserDefault::purgeSharedUserDefault();
        // Frees what is still waiting in the current pool, once the fighters and shared managers
        // have let go of their references. The folder is removed last, when those objects are
        // gone.
        engine::AutoreleasePool::current().drain();
        std::filesystem::remove_all(folder_);
    }

    // One headless board battle (return scene 0); the hero side starts at full HP and SP.
    bool run(const std::vector<RQHero*>& team, const std::vector<RQEnemy*>& foes) {
        for (RQHero* member : team) {
            member->setCurrentHp(member->getHp());
            member->setCurrentSp(member->getSp());
        }
        // A pool for each fight keeps temporary objects from piling up over thousands of
        // iterations. Its clean-up runs inside the timed loop and so counts in the result.
        engine::AutoreleasePool::push();
        BattleLayer* layer = BattleLayer::layerWithRoles(team, foes, true, 10, 0, false);
        // No layer counts as a lost fight with an empty video. The layer's fields are copied out
        // before the pop, which may free it.
        const bool won = layer && layer->bolWin;
        wins += won ? 1 : 0;
        // Overwritten by each fight, so the video_bytes counter reports the last one.
        videoBytes = layer ? layer->sVideo.size() : 0;
        engine::AutoreleasePool::pop();
        return won;
    }

    std::vector<RQHero*> heroes;
    std::vector<RQEnemy*> enemies;
    std::size_t videoBytes = 0;
    int wins = 0;

private:
    std::string folder_;
};

void BM_BoardFightHeadless(benchmark::State& state) {
    BattleData data;
    for (auto _ : state) benchmark::DoNotOptimize(data.run({data.heroes[0]}, {data.enemies[0]}));
    state.counters["video_bytes"] = static_cast<double>(data.videoBytes);
}
BENCHMARK(BM_BoardFightHeadless)->Unit(benchmark::kMicrosecond);

void BM_TeamFightHeadless(benchmark::State& state) {
    BattleData data;
    for (auto _ : state) benchmark::DoNotOptimize(data.run(data.heroes, data.enemies));
    state.counters["video_bytes"] = static_cast<double>(data.videoBytes);
}
BENCHMARK(BM_TeamFightHeadless)->Unit(benchmark::kMicrosecond);

void BM_FirstBoardFightHeadless(benchmark::State& state) {
    BattleData data;
    // Asked for only after data has set the asset root, since these fighters come from the shipped
    // tables.
    RQHero* newHero = bench_fight::newPlayerHero();
    const std::vector<RQEnemy*> foes = bench_fight::firstBoardEnemies();
    if (newHero == nullptr || foes.empty()) {
        state.SkipWithError("no new hero or no enemy of the first board in the shipped tables");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(data.run({newHero}, foes));
    state.counters["video_bytes"] = static_cast<double>(data.videoBytes);
    // kAvgIterations divides the total by the iteration count, which gives a win rate: 45 wins in
    // 60 fights show as 0.75.
    state.counters["won"] = benchmark::Counter(data.wins, benchmark::Counter::kAvgIterations);
    state.counters["enemy_hp"] = foes.front()->getHp();
}
BENCHMARK(BM_FirstBoardFightHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace
