// Corvaly on generated scores of 20 staves and 50 to 500 pages, each page with a text of its own and a
// header on every page from the second to the last: one run scales all pages to landscape letter (a
// factor of 1.29, with their systems and page texts) through the bundle as the host drives it, and the
// undo between runs is not timed. Each benchmark reports its time per page of the score; a summary at the
// end gives that cost at 500 pages as a multiple of its cost at 50 (the goal is at most 1.2).
#include <benchmark/benchmark.h>

#include "BundleRun.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "FXSimDialogs.h"
#include "FXTypes.h"
#include "ScalingReporter.h"

namespace {

constexpr twobyte kStaves = 20;
constexpr twobyte kMeasuresPerPage = 8;  // the engine's layout: 4 measures a system, 2 systems a page
constexpr twobyte kWindow = 21000;
constexpr fourbyte kGo = 1;
constexpr fourbyte kLandscape = 10;
constexpr fourbyte kScale = 13;
constexpr const char* kPerPage = "per_page";
constexpr double kGoal = 1.2;

void PutText(CMPER page, twobyte start, twobyte end, twobyte text) {
    EDTPageText record{};
    record.textNumber = text;
    record.yOffset = -72;
    record.startPage = start;
    record.endPage = end;
    EDataID id{};
    id.other.cmper1 = page;
    id.other.inci = -1;
    FX_CreateEData(EDTPageText_TAG, &id, &record, sizeof record, EDTPageText_VERSION);
}

// Corvaly started on a score of the given pages, its window set to scale every page to the new size: the
// letter size of its pages turned to landscape.
class CorvalyRun : public BundleRun {
public:
    explicit CorvalyRun(twobyte pages) : BundleRun(kWindow) {
        m_document = FXSim_NewDocument("pages", kStaves, static_cast<twobyte>(pages * kMeasuresPerPage));
        for (twobyte page = 1; page <= pages; ++page) {
            PutText(static_cast<CMPER>(page), page, page, 1);
        }
        PutText(0, 2, 0, 2);
        Start("Corvaly");
        if (WindowOpen()) {
            Click(kScale);
            Click(kLandscape);
            FXSim_RunQueuedActions();
        }
    }

    void Go() const {
        Click(kGo);
        FXSim_RunQueuedActions();
    }
    void Undo() const { FXSim_Undo(m_document); }

private:
    utwobyte m_document = 0;
};

void ScaleAllPages(benchmark::State& state) {
    const CorvalyRun run(static_cast<twobyte>(state.range(0)));
    if (!run.Ready(state, true)) {
        return;
    }
    for (auto _ : state) {
        run.Go();
        state.PauseTiming();
        run.Undo();
        state.ResumeTiming();
    }
    state.counters["pages"] = static_cast<double>(state.range(0));
    state.counters[kPerPage] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(ScaleAllPages)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", FastestRun);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    ScalingReporter reporter(kPerPage, "pages", "page", "pages", kGoal);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
