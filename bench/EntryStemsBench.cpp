// The beam group and the stem direction of every entry, asked through entry cursors as the plug-ins ask
// them, on one staff of 1,000 measures whose frames hold 8 eighths or 64 sixty-fourths, beamed in fours.
// Each run reports its CPU time per entry; a summary at the end gives the cost per entry at 64 entries a
// frame as a multiple of the cost at 8 (goal: at most 1.5, no step that grows with the frame).
#include <benchmark/benchmark.h>

#include <iomanip>
#include <ostream>
#include <string>

#include "FXSim.h"
#include "FinPIBundle.h"
#include "FinPIEntryPtr.h"
#include "FinPIMetricsCache.h"
#include "FinPITGFPtr.h"
#include "ScalingReporter.h"

namespace {

constexpr twobyte kMeasures = 1000;
constexpr const char* kPerEntry = "per_entry";
constexpr const char* kEntries = "entries_per_frame";

// A frame of `count` notes filling 4/4, beamed in fours: a beam starts on every beat by default, and the
// other fourth entries start one explicitly.
std::string BeamedInFours(int count) {
    const int duration = 4096 / count;
    const char letter = duration == 512 ? 'e' : 'x';
    const int perBeat = 1024 / duration;
    std::string music;
    for (int index = 0; index < count; ++index) {
        if (index > 0) {
            music += ' ';
        }
        const bool onBeat = index % perBeat == 0;
        if (index % 4 == 0 && !onBeat) {
            music += '[';
        } else if (index % 4 != 0 && onBeat) {
            music += '=';
        }
        music += letter;
        music += std::to_string(index % 9 - 4);
    }
    return music;
}

utwobyte Prepare(benchmark::State& state) {
    FXSim_Reset();
    FinPIBundle::Main(1, 1);
    const utwobyte document = FXSim_NewDocument("Stems", 1, kMeasures);
    const std::string music = BeamedInFours(static_cast<int>(state.range(0)));
    for (twobyte measure = 1; measure <= kMeasures; ++measure) {
        if (!FXSim_SetMusic(document, 1, measure, 0, music.c_str())) {
            state.SkipWithError(FXSim_LastError());
        }
    }
    FXSim_UpdateLayout(document);
    return document;
}

// Every entry of every measure, each through a cursor that borrows its measure's frame (as the document
// walk hands entries to the plug-ins), with the metrics caches emptied first as a run empties them.
template <class Ask>
void EveryEntry(benchmark::State& state, Ask ask) {
    const utwobyte document = Prepare(state);
    long sum = 0;
    for (auto _ : state) {
        FinPIMetricsCache::InitCache();
        for (twobyte measure = 1; measure <= kMeasures; ++measure) {
            const FinPITGFPtr frame(1, measure, 0, static_cast<short>(document));
            for (short slot = 0; slot < frame.EntryCount(); ++slot) {
                sum += ask(FinPIEntryPtr(slot, frame.Borrowed()));
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    state.counters[kEntries] = static_cast<double>(state.range(0));
    // Seconds of CPU time per entry asked.
    state.counters[kPerEntry] =
        benchmark::Counter(static_cast<double>(state.range(0)) * kMeasures,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BeamSlots(benchmark::State& state) {
    EveryEntry(state, [](const FinPIEntryPtr& entry) {
        short first = 0;
        short last = 0;
        entry.GetBeamSlots(&first, &last);
        return first + last;
    });
}

void StemDirection(benchmark::State& state) {
    EveryEntry(state, [](const FinPIEntryPtr& entry) { return static_cast<int>(entry.StemDirection(1)); });
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", FastestRun);
}

BENCHMARK(BeamSlots)->Apply(Sizes);
BENCHMARK(StemDirection)->Apply(Sizes);

// The cost per entry of each benchmark by entries a frame, before the growth summary.
class EntryCostReporter : public ScalingReporter {
public:
    EntryCostReporter() : ScalingReporter(kPerEntry, kEntries, "entry", "entries a frame") {}

private:
    void WriteTables(std::ostream& out, const Costs& costs) const override {
        out << "Cost per entry, microseconds, by entries a frame:\n";
        for (const auto& [name, sizes] : costs) {
            for (const auto& [entries, seconds] : sizes) {
                out << "  " << std::left << std::setw(14) << name << std::right << std::setw(5) << entries
                    << "  " << seconds * 1e6 << "\n";
            }
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    EntryCostReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
