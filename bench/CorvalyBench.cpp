// Corvaly on generated scores of 20 staves and 50 to 500 pages, each page with a text of its own and a
// header on every page from the second to the last: one run scales all pages to landscape letter (a
// factor of 1.29, with their systems and page texts) through the bundle as the host drives it, and the
// undo between runs is not timed. Each benchmark reports its time per page of the score; a summary at the
// end gives that cost at 500 pages as a multiple of its cost at 50 (the goal is at most 1.2).
#include <benchmark/benchmark.h>

#include "FXSim.h"
#include "FXSimDialogs.h"
#include "FXTypes.h"
#include "PageRun.h"
#include "ScalingReporter.h"

namespace {

constexpr twobyte kWindow = 21000;
constexpr fourbyte kLandscape = 10;
constexpr fourbyte kScale = 13;

// Corvaly started on a score of the given pages, its window set to scale every page to the new size: the
// letter size of its pages turned to landscape.
class CorvalyRun : public PageRun {
public:
    explicit CorvalyRun(twobyte pages) : PageRun(kWindow, pages) {
        Start("Corvaly");
        if (WindowOpen()) {
            Click(kScale);
            Click(kLandscape);
            FXSim_RunQueuedActions();
        }
    }
};

void ScaleAllPages(benchmark::State& state) {
    CorvalyRun(static_cast<twobyte>(state.range(0))).TimeGo(state);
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
    return RunPageBenchmarks(argc, argv);
}
