// The busiest screens of a new player's road at 960 x 640 on the shipped pack, one director frame
// an iteration: the main map hub, the popups a player opens over it (the town shop, the hero
// screen, the tower's entry), the first level's board with its token and interface, the first
// board fight mid-fight, and a tick of the tower's fast fight (a floor fought and kept). With drawn:1 the frame is the step and the SDL software renderer's
// whole draw (the visit, every draw and the flush); with drawn:0 the same step through the null
// renderer, so the difference is what the pixels cost.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/first_board_fight.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "src/battle/battle_layer.h"
#include "src/board/chess_board.h"
#include "src/board/log_output_layer.h"
#include "src/core/links/links.h"
#include "src/link_whole_game.h"
#include "src/presentation/rq_action_manage.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/hero/role_info_layer.h"
#include "src/screens/tower/map_tower_entry_layer.h"
#include "src/screens/tower/map_tower_layer.h"
#include "src/screens/tower/tower_rules.h"
#include "src/screens/town/map_shop_layer.h"
#include "tests/host/render/game_screen_bed.h"
#include "tests/screens/front/front_test_support.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

engine::Director* director() { return engine::Director::shared(); }

void stepFor(int frames) {
    for (int i = 0; i < frames; ++i) director()->step(kFrame);
}

// The screen bed at full size with the whole game's links and a new player's hero.
class ScreenBench {
public:
    explicit ScreenBench(benchmark::State& state) {
        if (!bed_.start(960, 640, RQ_BENCH_ASSET_DIR)) {
            state.SkipWithError("no offscreen renderer");
            return;
        }
        clearLinks();
        linkWholeGame();
        MainMapLayer::clearUnLockQueue();
        bench_fight::newPlayerHero();
        ready_ = true;
    }
    ~ScreenBench() {
        director()->reset();
        RoleInfoLayer::purgeSharedRoleInfoLayer();  // it keeps the hero of the game data about to go
        BattleLayer::initStaticData();
        RQActionManage::purgeActionManage();
        LogOutputLayer::clearStoredLines();
        MainMapLayer::clearUnLockQueue();
        bed_.stop();
        clearLinks();
    }
    bool ready() const { return ready_; }

    // The renderer of the measured frames: the software renderer, or the null one for the step.
    void drawWith(const benchmark::State& state) { director()->setRenderer(state.range(0) ? bed_.renderer() : nullptr); }
    // The last frame's draws left out under an opaque cover of the window, as a counter.
    void countHidden(benchmark::State& state) const {
        if (state.range(0)) state.counters["hidden"] = bed_.renderer()->hiddenDraws();
    }

private:
    game_screenshot::GameScreenBed bed_;
    bool ready_ = false;
};

// The stage's node count as a counter; an error when Screen is not on it.
template <class Screen>
void checkStage(benchmark::State& state) {
    int nodes = 0;
    std::vector<engine::Node*> open = {director()->getRunningScene()};
    while (!open.empty()) {
        engine::Node* node = open.back();
        open.pop_back();
        ++nodes;
        for (engine::Node* child : node->getChildren()) open.push_back(child);
    }
    state.counters["nodes"] = nodes;
    if (front_test::screenOnStage<Screen>() == nullptr) state.SkipWithError("the screen is not on the stage");
}

// A screen that stays as it is between inputs: its scene made on the bed, settled for half a
// second, then measured frame by frame.
template <class Screen>
void screenFrames(benchmark::State& state, engine::Scene* (*open)()) {
    ScreenBench bench(state);
    if (!bench.ready()) return;
    director()->runWithScene(open());
    stepFor(30);
    checkStage<Screen>(state);
    bench.drawWith(state);
    for (auto _ : state) director()->step(kFrame);
}

// The main map for a new hero with the first level open.
void BM_HubFrame(benchmark::State& state) {
    screenFrames<MainMapLayer>(state, [] {
        ChessBoard::savePlayableMapLevel(1);
        return MainMapLayer::scene(0);
    });
}
BENCHMARK(BM_HubFrame)->ArgName("drawn")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A popup opened over the hub as its button does, settled, then measured: 0 the town shop, 1 the
// hero screen, 2 the tower's entry (open to a new hero in this bed: the bench opens it directly).
template <class Popup>
void popupOverHub(benchmark::State& state, void (MainMapLayer::*open)()) {
    ScreenBench bench(state);
    if (!bench.ready()) return;
    ChessBoard::savePlayableMapLevel(1);
    director()->runWithScene(MainMapLayer::scene(0));
    stepFor(30);
    MainMapLayer* hub = front_test::screenOnStage<MainMapLayer>();
    if (hub == nullptr) {
        state.SkipWithError("no hub");
        return;
    }
    (hub->*open)();
    stepFor(30);
    checkStage<MainMapLayer>(state);
    if (dynamic_cast<Popup*>(hub->getChildByTag(MainMapLayer::kPopupTag)) == nullptr) {
        state.SkipWithError("the popup is not over the hub");
        return;
    }
    bench.drawWith(state);
    for (auto _ : state) director()->step(kFrame);
    bench.countHidden(state);
}

void BM_ShopOverHubFrame(benchmark::State& state) { popupOverHub<MapShopLayer>(state, &MainMapLayer::handleShop); }
BENCHMARK(BM_ShopOverHubFrame)->ArgName("drawn")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_HeroOverHubFrame(benchmark::State& state) {
    popupOverHub<RoleInfoLayer>(state, &MainMapLayer::handleRoleHead);
}
BENCHMARK(BM_HeroOverHubFrame)->ArgName("drawn")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_TowerEntryOverHubFrame(benchmark::State& state) {
    popupOverHub<MapTowerEntryLayer>(state, &MainMapLayer::handleTower);
}
BENCHMARK(BM_TowerEntryOverHubFrame)->ArgName("drawn")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The first level's board waiting for the roll, the token on its start.
void BM_BoardFrame(benchmark::State& state) {
    screenFrames<ChessBoard>(state, [] { return ChessBoard::sceneWithLevel(1); });
}
BENCHMARK(BM_BoardFrame)->ArgName("drawn")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The fight is simulated when its scene is made, so a new one (outside the timing) follows each
// fight whose playback has ended; the measured frames are the playback from its second second on.
BattleLayer* startFirstBoardFight() {
    RQDataBase* data = RQDataBase::sharedDataBase();
    director()->replaceScene(BattleLayer::sceneWithRoles({data->getHero()}, bench_fight::firstBoardEnemies(), true,
                                                         bench_fight::firstBoardBackground(), 0));
    stepFor(60);
    return front_test::screenOnStage<BattleLayer>();
}

void BM_BattleFrame(benchmark::State& state) {
    ScreenBench bench(state);
    if (!bench.ready()) return;
    BattleLayer* battle = startFirstBoardFight();
    if (battle == nullptr || battle->isPlaybackFinished) {
        state.SkipWithError("no fight in playback");
        return;
    }
    checkStage<BattleLayer>(state);
    int fights = 1;
    bench.drawWith(state);
    for (auto _ : state) {
        director()->step(kFrame);
        if (battle->isPlaybackFinished) {
            state.PauseTiming();
            director()->setRenderer(nullptr);
            battle = startFirstBoardFight();
            ++fights;
            bench.drawWith(state);
            state.ResumeTiming();
            if (battle == nullptr) {
                state.SkipWithError("the next fight did not come");
                break;
            }
        }
    }
    state.counters["fights"] = fights;
}
BENCHMARK(BM_BattleFrame)->ArgName("drawn")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The tower's fast fight from its first floor, a hero that wins every floor: each iteration is one
// tick of the climb (a floor fought, its row added and its result saved, on a real disk), through
// the null renderer. A finished climb is followed by a new one outside the timing.
MapTowerLayer* startClimb() {
    RQDataBase* data = RQDataBase::sharedDataBase();
    MapTowerLayer::resetStatics();
    data->saveEnterTowerTimes(2);
    data->saveTowerHightestFloor(0);
    data->saveTowerContinueStatus(true);
    data->saveTowerCurFloor(0);
    data->saveTowerIsBuyFastFight(true);
    director()->replaceScene(MapTowerLayer::scene(1));
    stepFor(2);
    MapTowerLayer* tower = front_test::screenOnStage<MapTowerLayer>();
    if (tower == nullptr) return nullptr;
    tower->handleFastFightConfirm();
    for (int frame = 0; frame < 60 && data->getTowerCurFloor() == 0; ++frame) director()->step(kFrame);
    return tower->isTouchLocked() ? tower : nullptr;
}

void BM_TowerFastFightTick(benchmark::State& state) {
    ScreenBench bench(state);
    if (!bench.ready()) return;
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    hero->extraValue = {200000, 500, 20000, 20000, 300, 5000, 5000, 100, 5000, 100, 1000};
    tower::restoreParty(hero);
    director()->setRenderer(nullptr);
    MapTowerLayer* tower = startClimb();
    if (tower == nullptr) {
        state.SkipWithError("no climb");
        return;
    }
    int climbs = 1;
    for (auto _ : state) {
        director()->step(kFrame);
        if (!tower->isTouchLocked()) {
            state.PauseTiming();
            tower = startClimb();
            ++climbs;
            state.ResumeTiming();
            if (tower == nullptr) {
                state.SkipWithError("the next climb did not start");
                break;
            }
        }
    }
    state.counters["climbs"] = climbs;
    MapTowerLayer::resetStatics();
}
BENCHMARK(BM_TowerFastFightTick)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
