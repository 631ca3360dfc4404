#include "PageRun.h"

#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "FXSimDialogs.h"
#include "ScalingReporter.h"

namespace {

constexpr twobyte kStaves = 20;
constexpr twobyte kMeasuresPerPage = 8;  // the engine's layout: 4 measures a system, 2 systems a page
constexpr fourbyte kGo = 1;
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

}  // namespace

PageRun::PageRun(twobyte window, twobyte pages) : BundleRun(window), m_pages(pages) {
    m_document = FXSim_NewDocument("pages", kStaves, static_cast<twobyte>(pages * kMeasuresPerPage));
    for (twobyte page = 1; page <= pages; ++page) {
        PutText(static_cast<CMPER>(page), page, page, 1);
    }
    PutText(0, 2, 0, 2);
}

void PageRun::TimeGo(benchmark::State& state) const {
    if (!Ready(state, true)) {
        return;
    }
    for (auto _ : state) {
        Click(kGo);
        FXSim_RunQueuedActions();
        state.PauseTiming();
        FXSim_Undo(m_document);
        state.ResumeTiming();
    }
    state.counters["pages"] = static_cast<double>(m_pages);
    state.counters[kPerPage] =
        benchmark::Counter(static_cast<double>(m_pages),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

int RunPageBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    ScalingReporter reporter(kPerPage, "pages", "page", "pages", kGoal);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
