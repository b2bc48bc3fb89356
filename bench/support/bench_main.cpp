// The main of every benchmark program: Google Benchmark's own, with the game's log switched off.
// Some benchmarks log thousands of lines inside their timed loops, which would be measured too.
// On CI (the environment variable CI set) a benchmark that gave up with an error fails the
// program, so that its smoke test cannot pass with a part of it left out.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/base/log.h"

namespace {

// The console's report, counting the runs that ended in an error.
class ErrorCountingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) errors += run.error_occurred ? 1 : 0;
        ConsoleReporter::ReportRuns(runs);
    }
    int errors = 0;
};

bool onCi() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && *ci != '\0';
}

}  // namespace

int main(int argc, char** argv) {
    engine::setLogEnabled(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!onCi()) {
        benchmark::RunSpecifiedBenchmarks();  // any --benchmark_format the caller chose
        benchmark::Shutdown();
        return 0;
    }
    ErrorCountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.errors > 0) {
        std::fprintf(stderr, "%d benchmark(s) stopped with an error; CI is set, so that fails the run\n", reporter.errors);
        return 1;
    }
    return 0;
}
