// The main of every benchmark program: Google Benchmark's own, with the game's log switched off.
// Some benchmarks log thousands of lines inside their timed loops, which would be measured too.

#include <benchmark/benchmark.h>

#include "engine/base/log.h"

int main(int argc, char** argv) {
    engine::setLogEnabled(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
