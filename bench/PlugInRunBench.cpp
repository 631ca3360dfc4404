// Each working plug-in end to end on a generated score of 20 staves with its kind of content (an example's
// lines repeated) at 100, 1,000 and 4,000 measures, through what `fxhost run` does: open the score file, run
// the plug-in over every measure with the user's actions in its window, list the changes, save. Each run
// reports the CPU time of each of those steps per measure, the file written against the file read, the
// document's heap and the run's peak heap as a multiple of it. The summary at the end gives each step's cost
// per measure at 4,000 measures as a multiple of its cost at 1,000, and the goals: flat within 1.2x, at
// most 0.5 s of CPU time for the whole run at 1,000 measures, the file at most 2x, the peak at most 3x the
// document's heap, a document's heap at 1,000 measures of at most 20 MB.
//
// The runs happen in one process: a user's run starts in a fresh one (`fxhost run --timings`).
//
//   plugin_run_bench --write-scores=DIR   writes the generated scores to DIR (<plug-in>-<measures>.json)
//                                         and does nothing else
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "ActionScript.h"
#include "FXSim.h"
#include "HeapCounter.h"
#include "HeapPages.h"
#include "LoadedBundle.h"
#include "RepeatedExample.h"
#include "RunCommand.h"
#include "RunTimings.h"
#include "ScalingReporter.h"
#include "ScratchFolder.h"
#include "platform/TestControls.h"

#ifndef FX_BUNDLE_DIR
#error "FX_BUNDLE_DIR names the folder of the built bundles"
#endif
#ifndef FX_EXAMPLES_DIR
#error "FX_EXAMPLES_DIR names the folder of the example scores"
#endif

namespace {

constexpr twobyte kStaves = 20;
constexpr std::array<twobyte, 3> kSizes{100, 1000, 4000};
constexpr std::array<const char*, 4> kSteps{"open", "run", "changes", "save"};

constexpr double kGrowthGoal = 1.2;
constexpr long kTotalGoalMeasures = 1000;
constexpr double kTotalGoalSeconds = 0.5;
constexpr double kFileGoal = 2;
constexpr double kPeakGoal = 3;
constexpr double kHeapGoalBytes = 20e6;

// A plug-in, the example whose lines fill its score, and the user's actions in its window: a script of
// the examples, or lines of actions, where $LAST stands for the score's last measure; and the measures
// selected when the run starts (null: all of them).
struct PlugInCase {
    const char* plugIn;
    const char* example;
    const char* scriptFile;
    const char* actions;
    const char* selected = nullptr;
};

// Yarvex opens no window. Pardune: ties outside the staff let through (box 11), every tie frozen under
// (box 31, pop-up 32), Go, Close. Lusketh and Tosquel: the examples' scripts (the tuplets placed with an
// extra offset; beams joined over every barline). Grelvin: the first two measures captured, every kind
// chosen (item 24), the rest of the score selected, Go, Close. Nolvatch: the staves with notes in the
// selection (button 5) become set 2, shown without a zoom, OK. Mirabec: Copy All of the score's groups,
// Paste All of them back into it, Close.
const std::array<PlugInCase, 7> kCases{{
    {"Yarvex", "piano-minuet.json", nullptr, ""},
    {"Pardune", "tied-chorale.json", nullptr,
     "click 20300 11\nclick 20300 31\nchoose 20300 32 3\nclick 20300 1\nclick 20300 2\n"},
    {"Lusketh", "tuplets.json", "lusketh-tuplets.script", nullptr},
    {"Tosquel", "barline-beams.json", "tosquel-join.script", nullptr},
    {"Grelvin", "tuplets.json", nullptr, "click 20500 24\nselect 1 3-$LAST\nclick 20500 1\nclick 20500 2\n",
     "1-2"},
    {"Nolvatch", "wind-quintet.json", nullptr,
     "click 20700 5\ntype 20700 14 2\nset 20700 15 off\nclick 20700 1\n"},
    {"Mirabec", "tied-chorale.json", nullptr, "click 20200 12\nclick 20200 13\nclick 20200 1\n"},
}};

std::string Example(const char* name) {
    return std::string(FX_EXAMPLES_DIR) + "/" + name;
}

std::optional<std::vector<ScriptStep>> Actions(const PlugInCase& plugIn, twobyte measures,
                                               std::string& error) {
    if (plugIn.scriptFile != nullptr) {
        std::ifstream script(Example(plugIn.scriptFile));
        return ParseActionScript(script, error);
    }
    std::string text = plugIn.actions;
    constexpr std::string_view kLast = "$LAST";
    for (auto at = text.find(kLast); at != std::string::npos; at = text.find(kLast, at)) {
        text.replace(at, kLast.size(), std::to_string(measures));
    }
    std::istringstream lines(text);
    return ParseActionScript(lines, error);
}

const ScratchFolder& Scratch() {
    static const ScratchFolder folder("plugin-run-bench");
    return folder;
}

// What the engine and the platform hold is forgotten, and the plug-in's settings start from its defaults.
void StartAfresh() {
    FXSim_Reset();
    platform::testing::resetAll();
    const std::string prefs = Scratch().File("prefs");
    std::filesystem::remove_all(prefs);
    platform::testing::setPreferencesRoot(prefs);
}

// What a run prints, formatted and dropped: a user's run prints it to the terminal, not to its own heap.
class DiscardingBuffer : public std::streambuf {
public:
    DiscardingBuffer() { Empty(); }

protected:
    int_type overflow(int_type character) override {
        Empty();
        if (!traits_type::eq_int_type(character, traits_type::eof())) {
            sputc(traits_type::to_char_type(character));
        }
        return traits_type::not_eof(character);
    }

private:
    void Empty() { setp(m_buffer.data(), m_buffer.data() + m_buffer.size()); }

    std::array<char, 4096> m_buffer{};
};

// The bytes the document of a score file holds on the heap once opened; nothing when they are not counted.
std::optional<double> DocumentHeap(const std::string& path) {
    if (!heap::Counted()) {
        return std::nullopt;
    }
    StartAfresh();
    const std::size_t before = heap::InUse();
    const utwobyte document = FXSim_OpenScore(path.c_str());
    const std::size_t after = heap::InUse();
    FXSim_CloseDocument(document);
    return static_cast<double>(after - before);
}

std::string ScoreName(const PlugInCase& plugIn, twobyte measures, const char* extension) {
    return std::string(plugIn.plugIn) + "-" + std::to_string(measures) + extension;
}

bool WriteScore(const PlugInCase& plugIn, twobyte measures, const std::string& path, std::string& error) {
    StartAfresh();
    return WriteRepeatedExample(Example(plugIn.example), kStaves, measures, path, error);
}

void EndToEnd(benchmark::State& state, const PlugInCase& plugIn) {
    const auto measures = static_cast<twobyte>(state.range(0));
    const std::string input = Scratch().File(ScoreName(plugIn, measures, ".json"));
    const std::string output = Scratch().File(ScoreName(plugIn, measures, ".out.json"));
    std::string error;
    if (!std::filesystem::exists(input) && !WriteScore(plugIn, measures, input, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto steps = Actions(plugIn, measures, error);
    if (!steps) {
        state.SkipWithError(error.c_str());
        return;
    }
    RunOptions options;
    options.bundlePath = ResolveBundle(plugIn.plugIn, FX_BUNDLE_DIR);
    options.scorePaths = {input};
    options.outputPaths = {output};
    options.measures = plugIn.selected != nullptr ? plugIn.selected : "1-" + std::to_string(measures);
    options.steps = *steps;
    const std::optional<double> documentHeap = DocumentHeap(input);

    std::array<double, kSteps.size()> cpu{};
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        StartAfresh();
        DiscardingBuffer printed;
        std::ostream out(&printed);
        std::ostringstream err;
        RunTimings timings;
        const std::size_t heapBefore = heap::InUse();
        heap::ResetPeak();
        state.ResumeTiming();
        const int result = RunPlugIn(options, out, err, timings);
        state.PauseTiming();
        peak = std::max(peak, static_cast<double>(heap::Peak() - heapBefore));
        if (result != 0 || timings.Steps().size() != kSteps.size()) {
            state.SkipWithError(("the run failed: " + err.str()).c_str());
            break;
        }
        for (std::size_t step = 0; step < kSteps.size(); ++step) {
            cpu[step] += timings.Steps()[step].cpuSeconds;
        }
        state.ResumeTiming();
    }
    StartAfresh();
    if (state.error_occurred() || state.iterations() == 0) {
        return;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["measures"] = measures;
    double total = 0;
    for (std::size_t step = 0; step < kSteps.size(); ++step) {
        state.counters[kSteps[step]] = cpu[step] / runs / measures;
        total += cpu[step] / runs;
    }
    state.counters["total_s"] = total;
    state.counters["file_x"] = static_cast<double>(std::filesystem::file_size(output)) /
                               static_cast<double>(std::filesystem::file_size(input));
    if (documentHeap) {
        state.counters["heap_MB"] = *documentHeap / 1e6;
        state.counters["peak_x"] = peak / *documentHeap;
    }
}

// The figures of one plug-in at one size.
struct Figures {
    std::array<double, kSteps.size()> perMeasure{};
    double total = 0;
    double file = 0;
    std::optional<double> heapMB;
    std::optional<double> peak;
};

// The console report, then each plug-in's figures against the goals. Where a run is repeated, the one with
// the least CPU time counts: on a shared machine it is the least disturbed.
class PlugInReporter : public benchmark::ConsoleReporter {
public:
    PlugInReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto measures = run.counters.find("measures");
            if (run.error_occurred || run.run_type != Run::RT_Iteration || measures == run.counters.end()) {
                continue;
            }
            Figures figures;
            for (std::size_t step = 0; step < kSteps.size(); ++step) {
                figures.perMeasure[step] = run.counters.at(kSteps[step]).value;
            }
            figures.total = run.counters.at("total_s").value;
            figures.file = run.counters.at("file_x").value;
            if (run.counters.contains("heap_MB")) {
                figures.heapMB = run.counters.at("heap_MB").value;
                figures.peak = run.counters.at("peak_x").value;
            }
            const auto at = static_cast<long>(measures->second.value);
            auto& kept = m_figures[run.run_name.function_name];
            const auto earlier = kept.find(at);
            if (earlier == kept.end() || figures.total < earlier->second.total) {
                kept[at] = figures;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        out << std::fixed << "\nCPU time per measure by step, in microseconds; the cost at the most measures "
            << "as a multiple of the cost at the next fewest (goal: at most " << std::setprecision(1)
            << kGrowthGoal << "):\n";
        for (const auto& [plugIn, sizes] : m_figures) {
            WriteGrowth(out, plugIn, sizes);
        }
        out << "\nWhole runs (goals: at most " << std::setprecision(1) << kTotalGoalSeconds
            << " s of CPU time at " << kTotalGoalMeasures << " measures; the file written at most "
            << kFileGoal << "x the file read; the peak heap at most " << kPeakGoal
            << "x the document's; the document's heap at " << kTotalGoalMeasures << " measures at most "
            << kHeapGoalBytes / 1e6 << " MB):\n";
        for (const auto& [plugIn, sizes] : m_figures) {
            for (const auto& [measures, figures] : sizes) {
                WriteRun(out, plugIn, measures, figures);
            }
        }
        out.flush();
    }

private:
    static void WriteGrowth(std::ostream& out, const std::string& plugIn,
                            const std::map<long, Figures>& sizes) {
        for (std::size_t step = 0; step < kSteps.size(); ++step) {
            out << "  " << std::left << std::setw(8) << plugIn << std::setw(8) << kSteps[step] << std::right;
            for (const auto& [measures, figures] : sizes) {
                out << std::setw(7) << measures << ": " << std::setprecision(1) << std::setw(8)
                    << figures.perMeasure[step] * 1e6;
            }
            if (sizes.size() > 1) {
                const double most = std::prev(sizes.end())->second.perMeasure[step];
                const double fewer = std::prev(sizes.end(), 2)->second.perMeasure[step];
                const double growth = most / fewer;
                out << "   " << std::prev(sizes.end())->first << "/" << std::prev(sizes.end(), 2)->first
                    << " " << std::setprecision(2) << growth << "x " << Verdict(growth, kGrowthGoal);
            }
            out << "\n";
        }
    }

    static void WriteRun(std::ostream& out, const std::string& plugIn, long measures,
                         const Figures& figures) {
        out << "  " << std::left << std::setw(8) << plugIn << std::right << std::setw(5) << measures
            << " measures: " << std::setprecision(2) << figures.total << " s CPU";
        if (measures == kTotalGoalMeasures) {
            out << " (" << Verdict(figures.total, kTotalGoalSeconds) << ")";
        }
        out << "; file " << figures.file << "x (" << Verdict(figures.file, kFileGoal) << ")";
        if (figures.peak && figures.heapMB) {
            out << "; heap " << std::setprecision(1) << *figures.heapMB << " MB";
            if (measures == kTotalGoalMeasures) {
                out << " (" << Verdict(*figures.heapMB * 1e6, kHeapGoalBytes) << ")";
            }
            out << ", peak " << std::setprecision(2) << *figures.peak << "x ("
                << Verdict(*figures.peak, kPeakGoal) << ")";
        } else {
            out << "; heap not counted in this build";
        }
        out << "\n";
    }

    std::map<std::string, std::map<long, Figures>> m_figures;
};

}  // namespace

// Every generated score, written to the folder.
int WriteScores(const std::string& folder) {
    std::filesystem::create_directories(folder);
    for (const PlugInCase& plugIn : kCases) {
        for (const twobyte measures : kSizes) {
            const std::string path =
                (std::filesystem::path(folder) / ScoreName(plugIn, measures, ".json")).string();
            std::string error;
            if (!WriteScore(plugIn, measures, path, error)) {
                std::fprintf(stderr, "plugin_run_bench: %s\n", error.c_str());
                return 1;
            }
        }
    }
    return 0;
}

int main(int argc, char** argv) {
    // The process takes its heap as fxhost does.
    UseLargeHeapPages();
    constexpr std::string_view kWriteScores = "--write-scores=";
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument.starts_with(kWriteScores)) {
            return WriteScores(std::string(argument.substr(kWriteScores.size())));
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    for (const PlugInCase& plugIn : kCases) {
        auto* benchmark = benchmark::RegisterBenchmark(plugIn.plugIn, EndToEnd, plugIn);
        for (const twobyte measures : kSizes) {
            benchmark->Arg(measures);
        }
        benchmark->Unit(benchmark::kMillisecond);
    }
    PlugInReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
