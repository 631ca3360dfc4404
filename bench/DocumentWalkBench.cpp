// The document walk against a bare loop over the same frames, on generated scores of 20 staves with
// two layers. Counters: measures per second, so that a flat cost per measure shows as equal rates for
// 100 and 1,000 measures; the walk should cost at most three times the bare loop.
#include <benchmark/benchmark.h>

#include "FXFunctions.h"
#include "FXSim.h"
#include "FinPI.h"
#include "FinPIBundle.h"
#include "GeneratedScore.h"

namespace {

constexpr twobyte kStaves = 20;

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

    twobyte Walk(enumPROCESS_EVERY_TYPE mode) {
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
    GenerateScore(kStaves, static_cast<twobyte>(state.range(0)));
}

void Finish(benchmark::State& state, long checksum) {
    benchmark::DoNotOptimize(checksum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["measures"] = static_cast<double>(state.range(0));
}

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

void WalkEntries(benchmark::State& state) { Walk(state, FinPI::PROCESS_ENTRY); }
void WalkNotes(benchmark::State& state) { Walk(state, FinPI::PROCESS_NOTE); }

BENCHMARK(BareLoop)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(WalkEntries)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(WalkNotes)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
