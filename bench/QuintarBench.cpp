// Quintar on generated scores of 20 staves and 50 to 500 pages, each page with a text of its own and a
// header on every page from the second to the last: one run adds pages up to a multiple of 4 (3 pages, the
// page counts being one above a multiple of 4) through the bundle as the host drives it, and the undo
// between runs is not timed. Each benchmark reports its time per page of the score; a summary at the end
// gives that cost at 500 pages as a multiple of its cost at 50 (the goal is at most 1.2).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "FXSimDialogs.h"
#include "FXTypes.h"
#include "LoadedBundle.h"
#include "ScalingReporter.h"

#ifndef FX_BUNDLE_DIR
#error "FX_BUNDLE_DIR names the folder of the built bundles"
#endif

namespace {

constexpr twobyte kStaves = 20;
constexpr twobyte kMeasuresPerPage = 8;  // the engine's layout: 4 measures a system, 2 systems a page
constexpr twobyte kWindow = 21300;
constexpr fourbyte kGo = 1;
constexpr fourbyte kMultipleOf4 = 3;
constexpr ufourbyte kHostVersion = 0x11000000;
constexpr const char* kPerPage = "per_page";
constexpr double kGoal = 1.2;

void Click(fourbyte item) {
    FXSimAction action{};
    action.kind = FXSIM_CLICK;
    action.dialog = kWindow;
    action.item = item;
    FXSim_QueueAction(&action);
}

void PutText(CMPER page, twobyte start, twobyte end, twobyte text) {
    EDTPageText record{};
    record.textNumber = text;
    record.startPage = start;
    record.endPage = end;
    EDataID id{};
    id.other.cmper1 = page;
    id.other.inci = -1;
    FX_CreateEData(EDTPageText_TAG, &id, &record, sizeof record, EDTPageText_VERSION);
}

class QuintarRun {
public:
    explicit QuintarRun(twobyte pages) {
        FXSim_Reset();
        FXSim_SetHostVersion(kHostVersion);
        m_document = FXSim_NewDocument("pages", kStaves, static_cast<twobyte>(pages * kMeasuresPerPage));
        for (twobyte page = 1; page <= pages; ++page) {
            PutText(static_cast<CMPER>(page), page, page, 1);
        }
        PutText(0, 2, 0, 2);
        m_bundle = LoadedBundle::Load(ResolveBundle("Quintar", FX_BUNDLE_DIR), m_error);
        if (m_bundle && !m_bundle->Start(kHostVersion, m_error)) {
            m_bundle.reset();
        }
        if (m_bundle) {
            m_bundle->Invoke(0, 0);
            Click(kMultipleOf4);
            FXSim_RunQueuedActions();
        }
    }
    ~QuintarRun() {
        FXSim_ClearActions();
        if (m_bundle) {
            m_bundle->Terminate();
        }
    }
    QuintarRun(const QuintarRun&) = delete;
    QuintarRun& operator=(const QuintarRun&) = delete;

    bool Ready(benchmark::State& state) const {
        if (!m_bundle || !FXSim_FindDialog(kWindow)) {
            state.SkipWithError(m_bundle ? "no window" : m_error.c_str());
            return false;
        }
        return true;
    }
    void Go() const {
        Click(kGo);
        FXSim_RunQueuedActions();
    }
    void Undo() const { FXSim_Undo(m_document); }

private:
    std::unique_ptr<LoadedBundle> m_bundle;
    std::string m_error;
    utwobyte m_document = 0;
};

void UpToAMultipleOf4(benchmark::State& state) {
    const QuintarRun run(static_cast<twobyte>(state.range(0)));
    if (!run.Ready(state)) {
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

BENCHMARK(UpToAMultipleOf4)
    ->Arg(49)
    ->Arg(101)
    ->Arg(201)
    ->Arg(501)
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
