// Peak memory of a new player's road, each run as a child process whose peak resident set is the
// counter peak_rss_MB. BM_PlayThroughPeakMemory is what a player runs: the desktop host, headless,
// with its Java VM, playing the shipped scripts/play_through.taps on a fresh writable folder
// (offline). BM_TestBedRoadPeakMemory is the tests' shorter road on their beds (the logo to the first
// fight's result, no Java VM). The times are the whole roads', real pauses included, and are not
// goals.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/child_process.h"

namespace {

void measureRoads(benchmark::State& state, const std::vector<std::string>& command, const char* failure,
                  const std::filesystem::path& writable = {}) {
    long peak = 0;
    for (auto _ : state) {
        std::error_code ignored;
        if (!writable.empty()) {
            std::filesystem::remove_all(writable, ignored);
            std::filesystem::create_directories(writable, ignored);
        }
        const bench_support::ChildRun run = bench_support::runChild(command);
        const long kilobytes = run.ok ? run.peakKilobytes : -1;
        if (!writable.empty()) std::filesystem::remove_all(writable, ignored);
        if (kilobytes < 0) {
            state.SkipWithError(failure);
            return;
        }
        peak = std::max(peak, kilobytes);
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
}

#ifdef RQ_BENCH_HOST_PROGRAM
void BM_PlayThroughPeakMemory(benchmark::State& state) {
    const std::filesystem::path writable =
        std::filesystem::temp_directory_path() / ("rq-host-road-" + std::to_string(::getpid()));
    measureRoads(state,
                 {RQ_BENCH_HOST_PROGRAM, "--headless", "--seed", "1", "--script", RQ_BENCH_ROAD_SCRIPT, "--writable",
                  writable.string()},
                 "the host's road failed: run " RQ_BENCH_HOST_PROGRAM " --headless --script " RQ_BENCH_ROAD_SCRIPT
                 " to see why",
                 writable);
}
BENCHMARK(BM_PlayThroughPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

void BM_TestBedRoadPeakMemory(benchmark::State& state) {
    measureRoads(state, {RQ_BENCH_ROAD_PROGRAM},
                 "the test bed's road failed: run " RQ_BENCH_ROAD_PROGRAM " to see why");
}
BENCHMARK(BM_TestBedRoadPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
