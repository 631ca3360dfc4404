// Quintar on generated scores of 20 staves and 50 to 500 pages, each page with a text of its own and a
// header on every page from the second to the last: one run adds pages up to a multiple of 4 (3 pages, the
// page counts being one above a multiple of 4) through the bundle as the host drives it, and the undo
// between runs is not timed. Each benchmark reports its time per page of the score; a summary at the end
// gives that cost at 500 pages as a multiple of its cost at 50 (the goal is at most 1.2).
#include <benchmark/benchmark.h>

#include "FXSim.h"
#include "FXSimDialogs.h"
#include "FXTypes.h"
#include "PageRun.h"
#include "ScalingReporter.h"

namespace {

constexpr twobyte kWindow = 21300;
constexpr fourbyte kMultipleOf4 = 3;

// Quintar started on a score of the given pages, its window set to add up to a multiple of 4.
class QuintarRun : public PageRun {
public:
    explicit QuintarRun(twobyte pages) : PageRun(kWindow, pages) {
        Start("Quintar");
        if (WindowOpen()) {
            Click(kMultipleOf4);
            FXSim_RunQueuedActions();
        }
    }
};

void UpToAMultipleOf4(benchmark::State& state) {
    QuintarRun(static_cast<twobyte>(state.range(0))).TimeGo(state);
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
    return RunPageBenchmarks(argc, argv);
}
