// Start-up to the main menu, headless: the engine, the whole game's links, the game tables, the
// launch's first scene (the logo splash), the loading hub's start-up (migration, repair, the
// server list from the loopback game server) and the menu built from the reply. Game time jumps
// over the splash's and the hub's waits; only the work is measured. The skill icons the loading
// hub keeps for the whole process are read by the first iteration only.
// BM_HostStartUpToMainMenu is the same start as a player has it: the desktop host as a whole
// process, headless and offline, with its Java VM, on a fresh writable folder, from its launch
// until the frame that shows the main menu (the splash's and the hub's waits at 60 frames a
// second of game time, which headless frames do not wait for). Its time is the process's wall
// time; cpu_ms is the process's own CPU time.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "bench/support/child_process.h"

#include "engine/director/director.h"
#include "src/core/configuration.h"
#include "src/core/links/front_screen_links.h"
#include "src/core/links/links.h"
#include "src/link_whole_game.h"
#include "src/net/net_manager.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/front/main_menu_layer.h"
#include "tests/screens/front/front_test_support.h"
#include "tests/support/engine_harness.h"
#include "tests/support/test_game_server.h"

namespace {

MainMenuLayer* menuOnStage() { return front_test::screenOnStage<MainMenuLayer>(); }

void BM_StartUpToMainMenu(benchmark::State& state) {
    rqtest::TestGameServer server;
    for (auto _ : state) {
        auto harness = std::make_unique<rqtest::EngineHarness>();
        harness->setAssetRoot(RQ_BENCH_ASSET_DIR);
        resetConfigurationGlobals();
        g_iPlayVideoState = 0;
        isCheckDataFile = false;
        server.useAsGameServer();
        RQUserDefault::purgeSharedUserDefault();
        RQDataBase::purgeSharedDataBase();
        RQNet::NetManager::delInstance();
        clearLinks();
        linkWholeGame();  // as the game library's load does
        RQDataBase::sharedDataBase();  // the tables

        harness->runScene(frontScreenLinks().firstScene());
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (menuOnStage() == nullptr && std::chrono::steady_clock::now() < limit) {
            harness->step(0.25f);
            std::this_thread::yield();
        }
        if (menuOnStage() == nullptr) state.SkipWithError("the main menu never came");

        state.PauseTiming();
        RQNet::NetManager::delInstance();
        clearLinks();
        harness.reset();
        RQDataBase::purgeSharedDataBase();
        RQUserDefault::purgeSharedUserDefault();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef RQ_BENCH_HOST_PROGRAM
void BM_HostStartUpToMainMenu(benchmark::State& state) {
    const std::filesystem::path writable =
        std::filesystem::temp_directory_path() / ("rq-host-start-" + std::to_string(::getpid()));
    double cpu = 0;
    for (auto _ : state) {
        std::error_code ignored;
        std::filesystem::remove_all(writable, ignored);
        std::filesystem::create_directories(writable, ignored);
        const bench_support::ChildRun run = bench_support::runChild(
            {RQ_BENCH_HOST_PROGRAM, "--headless", "--seed", "1", "--frames", "1200", "--until-scene", "MainMenuLayer",
             "--writable", writable.string()});
        std::filesystem::remove_all(writable, ignored);
        if (!run.ok) {
            state.SkipWithError("the host did not start: run " RQ_BENCH_HOST_PROGRAM
                                " --headless --until-scene MainMenuLayer to see why");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        cpu += run.cpuSeconds;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HostStartUpToMainMenu)->Unit(benchmark::kMillisecond)->UseManualTime();
#endif

}  // namespace
