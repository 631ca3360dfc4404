/*
 * Builds the score before any bundle starts, then times Go on it. Each edit is undone outside the
 * timer, so every iteration starts from the same document.
 */
#include "PageRun.h"

#include "FXSim.h"
#include "FXSimDialogs.h"
#include "PageTexts.h"
#include "ScalingReporter.h"

namespace {

constexpr twobyte kStaves = 20;
constexpr fourbyte kGo = 1;
constexpr const char* kPerPage = "per_page";
constexpr double kGoal = 1.2;

}  // namespace

PageRun::PageRun(twobyte window, twobyte pages) : BundleRun(window), m_pages(pages) {
    // The score has 20 staves and pages × kMeasuresPerPage measures.
    m_document = FXSim_NewDocument("pages", kStaves, static_cast<twobyte>(pages * kMeasuresPerPage));
    PutPageTexts(pages);
}

void PageRun::TimeGo(benchmark::State& state) const {
    if (!Ready(state, true)) {
        return;
    }
    for (auto _ : state) {
        Click(kGo);
        FXSim_RunQueuedActions();
        // The undo is not timed, so each press scales the document as it was before any press.
        state.PauseTiming();
        FXSim_Undo(m_document);
        state.ResumeTiming();
    }
    state.counters["pages"] = static_cast<double>(m_pages);
    // An inverted per-iteration rate gives seconds per page: at 500 pages and 1 s a press, that is
    // 2 ms.
    state.counters[kPerPage] =
        benchmark::Counter(static_cast<double>(m_pages),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

int RunPageBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // The reporter compares the per_page counter across page counts against the goal of 1.2.
    ScalingReporter reporter(kPerPage, "pages", "page", "pages", kGoal);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
