// New documents of one measure and many staves, and of one staff and many measures, up to the most a score
// can have (32,767): the time to make and lay out each, per staff or per measure. The summary gives each
// one's cost per unit at the largest size as a multiple of its cost at the smallest (goal: near 1, time
// that grows linearly with the score).
#include <benchmark/benchmark.h>

#include "FXSim.h"
#include "ScalingReporter.h"

namespace {

constexpr const char* kPerUnit = "per_unit";

void Open(benchmark::State& state, twobyte staves, twobyte measures) {
    for (auto _ : state) {
        state.PauseTiming();
        FXSim_Reset();
        state.ResumeTiming();
        benchmark::DoNotOptimize(FXSim_NewDocument("size", staves, measures));
    }
    state.counters["size"] = static_cast<double>(state.range(0));
    state.counters[kPerUnit] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Staves(benchmark::State& state) {
    Open(state, static_cast<twobyte>(state.range(0)), 1);
}
void Measures(benchmark::State& state) {
    Open(state, 1, static_cast<twobyte>(state.range(0)));
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(1024)
        ->Arg(8192)
        ->Arg(32767)
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", FastestRun);
}

BENCHMARK(Staves)->Apply(Sizes);
BENCHMARK(Measures)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    ScalingReporter reporter(kPerUnit, "size", "staff or measure", "staves or measures");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
