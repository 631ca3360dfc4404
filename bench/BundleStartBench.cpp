// Each bundle started cold as the host starts it when the program begins: its file loaded (with its
// resource file), main and init called, its menu items enumerated, then terminated and unloaded again
// before the next run. Each run's time is the process's CPU time for those steps (a busy machine does not
// inflate it); the summary at the end gives each bundle's median against the goal of at most 1 ms.
//
//   FX_BUNDLES=DIR bundle_start_bench   starts the bundles of another folder (another build's, to compare)
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FXSim.h"
#include "LoadedBundle.h"

#ifndef FX_BUNDLE_DIR
#error "FX_BUNDLE_DIR names the folder of the built bundles"
#endif

namespace {

constexpr ufourbyte kHostVersion = 0x11000000;
constexpr double kGoalSeconds = 1e-3;

std::map<std::string, std::vector<double>>& Samples() {
    static std::map<std::string, std::vector<double>> samples;
    return samples;
}

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void StartBundle(benchmark::State& state, const std::string& path, const std::string& name) {
    FXSim_Reset();
    FXSim_SetHostVersion(kHostVersion);
    long faults = 0;
    for (auto _ : state) {
        std::string error;
        const long faultsBefore = MinorFaults();
        const double before = CpuSeconds();
        auto bundle = LoadedBundle::Load(path, error);
        const bool started = bundle && bundle->Start(kHostVersion, error);
        const auto items = started ? bundle->Enumerate() : std::vector<MenuItem>{};
        const double seconds = CpuSeconds() - before;
        faults += MinorFaults() - faultsBefore;
        if (!started || items.empty()) {
            state.SkipWithError(started ? "no menu items" : error.c_str());
            return;
        }
        state.SetIterationTime(seconds);
        Samples()[name].push_back(seconds);
        bundle.reset();
    }
    // Page faults cost much of a start where the system makes them dear, as in some virtual machines.
    state.counters["page_faults"] =
        benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
}

void PrintSummary() {
    std::printf(
        "\nBundle start (load, init, enumerate), median CPU time against the goal of at most %.0f ms:\n",
        kGoalSeconds * 1e3);
    for (auto& [name, samples] : Samples()) {
        std::sort(samples.begin(), samples.end());
        const double median = samples[samples.size() / 2];
        std::printf("  %-10s %6.3f ms  %s\n", name.c_str(), median * 1e3,
                    median <= kGoalSeconds ? "within the goal" : "OVER THE GOAL");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const char* folder = std::getenv("FX_BUNDLES");
    for (const std::string& path : FindBundles(folder ? folder : FX_BUNDLE_DIR)) {
        const std::string name = std::filesystem::path(path).stem().string();
        benchmark::RegisterBenchmark(
            ("StartBundle/" + name).c_str(),
            [path, name](benchmark::State& state) { StartBundle(state, path, name); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
