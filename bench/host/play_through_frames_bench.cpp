// Frame times of what a player runs: the desktop host, in this process, headless (SDL's offscreen
// surface, 960 x 640, drawn by the software renderer) with its Java VM, playing the shipped
// scripts/play_through.taps on a fresh writable folder, offline. Every frame's director step (the
// update and the draw) is timed, on the wall clock and on the thread's CPU clock, and filed under
// the stage it showed: the game's layers on the stage, so that a popup over the hub is a stage of
// its own ("MainMapLayer, ..., MapShopLayer"). The frames of a scene change's transition are filed
// apart. The counters are the worst stage's median frame on each clock (the stage's name in the
// label) and the transition's; the table of every stage's medians is printed once. The road is
// played once per process: the game's state lives in process-wide singletons, and the Java VM
// cannot be started twice. The benchmark's own time is not the road's and means nothing.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/director/transition_scene.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "host/game_host.h"
#include "host/host_options.h"
#include "host/stage_report.h"

namespace {

constexpr const char* kTransition = "(transition)";
// A stage shown for less than this many frames (a sixth of a second) is a passing one: it takes
// part in the table but not in the worst stage's choice.
constexpr std::size_t kSettledFrames = 10;

struct StageFrames {
    std::vector<double> wallMs, cpuMs;  // in the order drawn
    std::size_t firstFrame = 0;         // where it was first met, for the table's order
};

struct Road {
    bool finished = false;
    std::map<std::string, StageFrames> stages;
};

// The game's layers on the stage: the screens the scene holds and the popups opened on them, each
// a layer of the game's own class held by the scene or by another such layer, each once, in the
// order they are drawn. What the engine's own layers and the sprites hold (list rows, clipped
// panes) is not followed: a stage stays one while its lists scroll.
void gameLayers(const engine::Node& node, std::vector<std::string>& names) {
    for (const engine::Node* child : node.getChildren()) {
        if (dynamic_cast<const engine::Layer*>(child) == nullptr) continue;
        std::string name = host::className(*child);
        if (name.rfind("engine::", 0) == 0) continue;
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
        gameLayers(*child, names);
    }
}

std::string stageName() {
    engine::Scene* running = engine::Director::shared()->getRunningScene();
    if (running == nullptr || dynamic_cast<engine::TransitionScene*>(running) != nullptr) return kTransition;
    std::vector<std::string> names;
    gameLayers(*running, names);
    return host::describeScreens(names);
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 == 1) return *middle;
    return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

Road playRoad() {
    Road road;
    const std::filesystem::path writable =
        std::filesystem::temp_directory_path() / ("rq-host-frames-" + std::to_string(::getpid()));
    std::error_code ignored;
    std::filesystem::remove_all(writable, ignored);
    std::filesystem::create_directories(writable, ignored);

    const std::string dir = writable.string();
    const char* argv[] = {"dunevar-host", "--headless", "--seed", "1", "--script", RQ_BENCH_ROAD_SCRIPT,
                          "--writable", dir.c_str()};
    host::HostOptions options;
    std::string error;
    if (host::parseHostOptions(int(std::size(argv)), argv, options, error)) {
        host::GameHost game(std::move(options));
        std::size_t frame = 0;
        game.setFrameObserver([&](const host::GameHost::StepTimes& step) {
            StageFrames& frames = road.stages[stageName()];
            if (frames.wallMs.empty()) frames.firstFrame = frame;
            frames.wallMs.push_back(std::chrono::duration<double, std::milli>(step.wall).count());
            frames.cpuMs.push_back(std::chrono::duration<double, std::milli>(step.cpu).count());
            ++frame;
        });
        road.finished = game.start() && game.run() == 0;
    } else {
        std::fprintf(stderr, "play_through_frames: %s\n", error.c_str());
    }
    std::filesystem::remove_all(writable, ignored);
    return road;
}

void printTable(const Road& road) {
    std::vector<std::pair<const std::string*, const StageFrames*>> order;
    for (const auto& [name, frames] : road.stages) order.emplace_back(&name, &frames);
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.second->firstFrame < b.second->firstFrame; });
    std::printf("%7s %10s %10s %10s  %s\n", "frames", "wall ms", "cpu ms", "wall max", "stage (the game's layers on it)");
    for (const auto& [name, frames] : order) {
        std::printf("%7zu %10.3f %10.3f %10.3f  %s\n", frames->wallMs.size(), median(frames->wallMs),
                    median(frames->cpuMs), *std::max_element(frames->wallMs.begin(), frames->wallMs.end()),
                    name->c_str());
    }
    std::fflush(stdout);
}

// The stage with the slowest median frame on one clock, among those shown long enough to settle.
std::optional<std::pair<std::string, double>> worstStage(const Road& road, std::vector<double> StageFrames::*clock) {
    std::optional<std::pair<std::string, double>> worst;
    for (const auto& [name, frames] : road.stages) {
        if (name == kTransition || (frames.*clock).size() < kSettledFrames) continue;
        const double ms = median(frames.*clock);
        if (!worst || ms > worst->second) worst = {name, ms};
    }
    return worst;
}

void BM_PlayThroughFrames(benchmark::State& state) {
    static const Road road = playRoad();
    static bool printed = false;
    for (auto _ : state) {
        // The road was played once, above; each pass only reads its figures.
    }
    if (!road.finished || road.stages.empty()) {
        state.SkipWithError("the host's road failed: run dunevar-host --headless --script " RQ_BENCH_ROAD_SCRIPT
                            " to see why");
        return;
    }
    if (!printed) {
        printTable(road);
        printed = true;
    }
    const auto wall = worstStage(road, &StageFrames::wallMs), cpu = worstStage(road, &StageFrames::cpuMs);
    if (wall && cpu) {
        state.counters["worst_stage_median_ms"] = wall->second;
        state.counters["worst_stage_median_cpu_ms"] = cpu->second;
        state.SetLabel("worst: " + wall->first + (cpu->first == wall->first ? "" : "; on the CPU clock: " + cpu->first));
    }
    if (auto transition = road.stages.find(kTransition); transition != road.stages.end()) {
        state.counters["transition_median_ms"] = median(transition->second.wallMs);
    }
    std::size_t frames = 0;
    for (const auto& [name, stage] : road.stages) frames += stage.wallMs.size();
    state.counters["frames"] = double(frames);
}
BENCHMARK(BM_PlayThroughFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
