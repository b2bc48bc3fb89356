// Peak memory of the headless play-through: the road program (logo to the first fight's result on
// the shipped pack) run as a child process; its peak resident set is the counter peak_rss_MB. The
// time is the whole road's, real pauses for the loopback server included, and is not a goal.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

namespace {

// The child's peak resident set in kilobytes; -1 when the road did not run to its end.
long runRoad() {
    const pid_t child = fork();
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        execl(RQ_BENCH_ROAD_PROGRAM, RQ_BENCH_ROAD_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child < 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

void BM_PlayThroughPeakMemory(benchmark::State& state) {
    long peak = 0;
    for (auto _ : state) {
        const long kilobytes = runRoad();
        if (kilobytes < 0) {
            state.SkipWithError("the play-through's road failed: run " RQ_BENCH_ROAD_PROGRAM " to see why");
            return;
        }
        peak = std::max(peak, kilobytes);
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_PlayThroughPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
