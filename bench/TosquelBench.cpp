// Tosquel on generated scores of 20 staves whose beam groups end and begin at every barline: one run joins
// every barline (mode 0), the next removes every join again (mode 1), over the whole score, through the
// bundle as the host drives it. Each benchmark reports its time per barline of one staff (staves x
// (measures - 1) per run); a summary at the end gives that cost at 1,000 measures as a multiple of its
// cost at 100.
//
// The plug-in is driven through its window (dialog 20900): radio button 3 + mode, then Go (item 1). While
// the plug-in opens no window, a run measures the invocation alone.
#include <benchmark/benchmark.h>

#include "BundleRun.h"
#include "FXSim.h"
#include "FXSimDialogs.h"
#include "FXTypes.h"
#include "GeneratedScore.h"
#include "ScalingReporter.h"

namespace {

constexpr twobyte kStaves = 20;
constexpr twobyte kWindow = 20900;
constexpr fourbyte kGo = 1;
constexpr fourbyte kFirstModeButton = 3;
constexpr const char* kPerBarline = "per_barline";

// Tosquel started on a generated score with all of it selected.
class TosquelRun : public BundleRun {
public:
    explicit TosquelRun(twobyte measures) : BundleRun(kWindow) {
        const utwobyte document = GenerateBarlineBeamScore(kStaves, measures);
        EREGION whole{};
        whole.start = {0, 1, 1, 0};
        whole.end = {0, kStaves, measures, 0x7FFFFFFF};
        FXSim_SetSelection(document, &whole);
        Start("Tosquel");
    }

    // Chooses the mode in the open window and presses Go; nothing when no window is open.
    void RunMode(int mode) const {
        if (!WindowOpen()) {
            return;
        }
        Click(kFirstModeButton + mode);
        Click(kGo);
        FXSim_RunQueuedActions();
    }
};

void PerBarline(benchmark::State& state) {
    const double barlines = static_cast<double>(kStaves) * static_cast<double>(state.range(0) - 1);
    state.counters["measures"] = static_cast<double>(state.range(0));
    state.counters[kPerBarline] = benchmark::Counter(
        barlines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Joins every barline; the removal between runs is not timed.
void Join(benchmark::State& state) {
    const TosquelRun run(static_cast<twobyte>(state.range(0)));
    if (!run.Ready(state, false)) {
        return;
    }
    for (auto _ : state) {
        run.RunMode(0);
        state.PauseTiming();
        run.RunMode(1);
        state.ResumeTiming();
    }
    PerBarline(state);
}

// Removes every join; the joining between runs is not timed.
void Remove(benchmark::State& state) {
    const TosquelRun run(static_cast<twobyte>(state.range(0)));
    if (!run.Ready(state, false)) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        run.RunMode(0);
        state.ResumeTiming();
        run.RunMode(1);
    }
    PerBarline(state);
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(100)
        ->Arg(200)
        ->Arg(500)
        ->Arg(1000)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->ComputeStatistics("min", FastestRun);
}

BENCHMARK(Join)->Apply(Sizes);
BENCHMARK(Remove)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    ScalingReporter reporter(kPerBarline, "measures", "barline", "measures");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
