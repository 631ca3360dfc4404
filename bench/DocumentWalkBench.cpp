// The document walk against a bare loop over the same frames, on generated scores of 20 staves with
// two layers, at 100 to 10,000 measures. Each run reports its CPU time per measure; a summary at the end
// gives the walk's cost as a multiple of the bare loop's at each size (goal: at most 1.5) and each loop's
// cost per measure at the largest size as a multiple of its cost at the smallest (goal: at most 1.2).
// The bare loop also reports the heap the generated document holds (goal: at most 20 MB at 1,000 measures).
#include <benchmark/benchmark.h>

#include <iomanip>
#include <ostream>
#include <string>

#include "FXFunctions.h"
#include "FXSim.h"
#include "FinPI.h"
#include "FinPIBundle.h"
#include "FinPIHostAnswers.h"
#include "GeneratedScore.h"
#include "HeapCounter.h"
#include "HeapPages.h"
#include "ScalingReporter.h"

namespace {

constexpr twobyte kStaves = 20;
constexpr const char* kPerMeasure = "per_measure";
constexpr double kWalkGoal = 1.5;
constexpr double kGrowthGoal = 1.2;

// Counts what the walk hands its hooks.
class Counter : public FinPI {
public:
    Counter() : FinPI(nullptr, 21100, 0) {}
    twobyte ConfigDataSize() const override { return 0; }
    void* ConfigData() const override { return nullptr; }
    const eUniChar16* PlugInName() const override { return u"Counter"; }
    tbool ProcessEntry(EXTGF2005a*, EXENTRY* entry, short*, short*, utwobyte) override {
        sum += entry->duration;
        return 1;
    }
    tbool ProcessNote(EXTGF2005a*, EXENTRY*, EXNOTE* note, short*, utwobyte) override {
        sum += note->harmLevel;
        return 1;
    }

    // As a menu command walks: inside the step the host's call into the plug-in opens.
    twobyte Walk(enumPROCESS_EVERY_TYPE mode) {
        const FinPIHostAnswers::Step step;
        EREGION document{};
        EREGION ignored{};
        FX_GetCurERegions(&document, &ignored, &document, 0x11000000);
        GetWorkRegion(nullptr, &document);
        return ProcessEvery(mode, 1, 1, 1, -1);
    }

    long sum = 0;
};

void Prepare(benchmark::State& state) {
    FXSim_Reset();
    FinPIBundle::Main(1, 1);
    const std::size_t before = heap::InUse();
    GenerateScore(kStaves, static_cast<twobyte>(state.range(0)));
    if (heap::Counted()) {
        state.counters["heap_MB"] = static_cast<double>(heap::InUse() - before) / 1e6;
    }
}

void Finish(benchmark::State& state, long checksum) {
    benchmark::DoNotOptimize(checksum);
    state.counters["measures"] = static_cast<double>(state.range(0));
    // Seconds of CPU time per measure walked.
    state.counters[kPerMeasure] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// What the host requires to visit every entry and note: one frame loaded and freed per staff, measure and
// layer.
void BareLoop(benchmark::State& state) {
    Prepare(state);
    const auto measures = static_cast<twobyte>(state.range(0));
    long sum = 0;
    for (auto _ : state) {
        for (twobyte measure = 1; measure <= measures; ++measure) {
            for (twobyte slot = 1; slot <= kStaves; ++slot) {
                for (twobyte layer = 0; layer < 2; ++layer) {
                    EXTGF2005a* frame = FX_LoadTGF(0, slot, measure, layer, 1, 0x0A010000);
                    for (twobyte e = 0; frame && e < frame->entryCount; ++e) {
                        sum += frame->entries[e].duration + frame->entries[e].notes[0].harmLevel;
                    }
                    FX_FreeTGF(frame, 0x0A010000);
                }
            }
        }
    }
    Finish(state, sum);
}

void Walk(benchmark::State& state, FinPI::enumPROCESS_EVERY_TYPE mode) {
    Prepare(state);
    Counter counter;
    for (auto _ : state) {
        counter.Walk(mode);
    }
    Finish(state, counter.sum);
}

void WalkEntries(benchmark::State& state) {
    Walk(state, FinPI::PROCESS_ENTRY);
}
void WalkNotes(benchmark::State& state) {
    Walk(state, FinPI::PROCESS_NOTE);
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(100)
        ->Arg(1000)
        ->Arg(10000)
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", FastestRun);
}

BENCHMARK(BareLoop)->Apply(Sizes);
BENCHMARK(WalkEntries)->Apply(Sizes);
BENCHMARK(WalkNotes)->Apply(Sizes);

// Each walk's cost as a multiple of the bare loop's by measures, before the growth summary.
class WalkCostReporter : public ScalingReporter {
public:
    WalkCostReporter() : ScalingReporter(kPerMeasure, "measures", "measure", "measures", kGrowthGoal) {}

private:
    void WriteTables(std::ostream& out, const Costs& costs) const override {
        out << "Cost as a multiple of the bare loop's, by measures (goal: at most " << kWalkGoal << "):\n";
        const auto bare = costs.find("BareLoop");
        if (bare == costs.end()) {
            return;
        }
        for (const auto& [name, sizes] : costs) {
            if (name == "BareLoop") {
                continue;
            }
            for (const auto& [measures, seconds] : sizes) {
                const auto base = bare->second.find(measures);
                if (base != bare->second.end()) {
                    const double ratio = seconds / base->second;
                    out << "  " << std::left << std::setw(14) << name << std::right << std::setw(5)
                        << measures << "  walk/bare " << ratio << "  " << Verdict(ratio, kWalkGoal) << "\n";
                }
            }
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    // The process takes its heap as fxhost does.
    UseLargeHeapPages();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    WalkCostReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
