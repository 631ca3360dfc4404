// Each working plug-in end to end as a user runs it: a fresh `fxhost run --timings` process with the
// user's actions of the plug-in's README run, on a generated score of 20 staves with its kind of content
// (an example's lines repeated, or for Yarvex the score the score-file benchmark opens) at 100, 1,000 and
// 4,000 measures. One iteration is one process. Each run reports the CPU time of each of its steps per
// measure (open, run, changes, save, as the process prints them), the process's whole CPU time as the
// system counted it, its resident peak as it prints it, the peak over the document (what the peak adds to the
// resident size before opening, as a multiple of what opening added) and the file written against the
// file read. The summary at the end gives those figures against the goals: at most 0.5 s of CPU time for
// the whole run at 1,000 measures; the cost per measure at 4,000 measures within 1.2x of its cost at
// 1,000; the resident peak at most 3x the document; the file at most 2x.
//
//   plugin_run_bench --write-scores=DIR        writes the generated scores to DIR (<plug-in>-<measures>.json)
//                                              and does nothing else
//   plugin_run_bench --scores=DIR              reads the generated scores from DIR, writing those missing
//   plugin_run_bench --scores=DIR --print-command=PLUG-IN/MEASURES
//                                              prints the command of that run, one argument a line, its
//                                              score in DIR (written when missing), and does nothing else
//                                              (bench/fxhost-run.sh runs it)
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "FreshRun.h"
#include "PlugInCases.h"
#include "ScratchFolder.h"
#include "TimingLines.h"

namespace {

constexpr double kGrowthGoal = 1.2;
constexpr long kTotalGoalMeasures = 1000;
constexpr double kTotalGoalSeconds = 0.5;
constexpr double kFileGoal = 2;
constexpr double kPeakGoal = 3;

const ScratchFolder& Scratch() {
    static const ScratchFolder folder("plugin-run-bench");
    return folder;
}

// The folder the generated scores are read from (--scores=DIR), else the scratch folder.
std::string& ScoresFolder() {
    static std::string folder;
    return folder;
}

std::string ScorePath(const std::string& folder, const PlugInCase& plugIn, twobyte measures) {
    return (std::filesystem::path(folder) / CaseScoreName(plugIn, measures)).string();
}

// Writes the case's score in a process of its own, so that this one stays as small as when it started: a
// process it starts is a copy of it until the copy starts its program, and the system counts the copy's
// memory and the time of freeing it to the run.
bool WriteScoreApart(const PlugInCase& plugIn, twobyte measures, const std::string& path,
                     std::string& error) {
    std::fflush(nullptr);
    const pid_t writer = fork();
    if (writer < 0) {
        error = "no process to write " + path + " in";
        return false;
    }
    if (writer == 0) {
        std::string reason;
        const bool written = WriteCaseScore(plugIn, measures, path, reason);
        if (!written) {
            std::fprintf(stderr, "plugin_run_bench: %s\n", reason.c_str());
        }
        // Without the exit handlers: the scratch folder stays for this process.
        std::_Exit(written ? 0 : 1);
    }
    int status = 0;
    if (waitpid(writer, &status, 0) != writer || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "the score " + path + " was not written";
        return false;
    }
    return true;
}

// The case's score in the folder, written there when missing. Nothing, with the reason, when it cannot be.
std::optional<std::string> ScoreIn(const std::string& folder, const PlugInCase& plugIn, twobyte measures,
                                   std::string& error) {
    const std::string path = ScorePath(folder, plugIn, measures);
    if (!std::filesystem::exists(path) && !WriteScoreApart(plugIn, measures, path, error)) {
        return std::nullopt;
    }
    return path;
}

std::string OutputPath(const std::string& folder, const PlugInCase& plugIn, twobyte measures) {
    return (std::filesystem::path(folder) /
            (std::string(plugIn.plugIn) + "-" + std::to_string(measures) + ".out.json"))
        .string();
}

// The figures of one run.
struct Figures {
    std::array<double, kRunSteps.size()> perMeasure{};  // each step's CPU seconds per measure
    double total = 0;                                   // the process's CPU seconds
    double processPerMeasure = 0;                       // and per measure
    double file = 0;                                    // the file written over the file read
    double documentMB = 0;
    double peakMB = 0;
    std::optional<double> peak;  // the peak over the document
};

std::optional<Figures> ReadRun(const FreshRunResult& run, twobyte measures, const std::string& input,
                               const std::string& output, std::string& error) {
    if (!run.started || run.exitStatus != 0) {
        error = "the run failed (exit " + std::to_string(run.exitStatus) + "): " + run.errorsStart;
        return std::nullopt;
    }
    const auto lines = ReadTimingLines(run.printedEnd, error);
    if (!lines) {
        return std::nullopt;
    }
    std::error_code failed;
    const auto written = std::filesystem::file_size(output, failed);
    if (failed) {
        error = output + " was not written";
        return std::nullopt;
    }
    Figures figures;
    for (std::size_t step = 0; step < kRunSteps.size(); ++step) {
        figures.perMeasure[step] = lines->cpuSeconds[step] / measures;
    }
    figures.total = run.cpuSeconds;
    figures.processPerMeasure = run.cpuSeconds / measures;
    figures.file = static_cast<double>(written) / static_cast<double>(std::filesystem::file_size(input));
    figures.documentMB = lines->documentMB;
    figures.peakMB = lines->peakMB;
    figures.peak = lines->peakOverDocument;
    return figures;
}

void EndToEnd(benchmark::State& state, const PlugInCase& plugIn) {
    const auto measures = static_cast<twobyte>(state.range(0));
    std::string error;
    const auto input = ScoreIn(ScoresFolder(), plugIn, measures, error);
    const std::string runFolder = Scratch().File("run");
    std::filesystem::create_directories(runFolder);
    const std::string output = OutputPath(runFolder, plugIn, measures);
    const auto command = input ? CaseCommand(plugIn, measures, *input, output, error) : std::nullopt;
    if (!command) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Where a run is repeated, the one with the least CPU time counts: on a shared machine it is the least
    // disturbed.
    std::optional<Figures> best;
    for (auto _ : state) {
        std::filesystem::remove(output);
        const FreshRunResult run = RunFresh(*command, runFolder);
        const auto figures = ReadRun(run, measures, *input, output, error);
        if (!figures) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(figures->total);
        if (!best || figures->total < best->total) {
            best = figures;
        }
    }
    if (state.error_occurred() || !best) {
        return;
    }
    state.counters["measures"] = measures;
    for (std::size_t step = 0; step < kRunSteps.size(); ++step) {
        state.counters[kRunSteps[step]] = best->perMeasure[step];
    }
    state.counters["total_s"] = best->total;
    state.counters["file_x"] = best->file;
    state.counters["doc_MB"] = best->documentMB;
    state.counters["peak_MB"] = best->peakMB;
    if (best->peak) {
        state.counters["peak_x"] = *best->peak;
    }
}

std::string Verdict(double value, double goal) {
    return value <= goal ? "met" : "NOT met";
}

// The console report, then each plug-in's figures against the goals, from the least disturbed of its
// repetitions.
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
            for (std::size_t step = 0; step < kRunSteps.size(); ++step) {
                figures.perMeasure[step] = run.counters.at(kRunSteps[step]).value;
            }
            figures.total = run.counters.at("total_s").value;
            figures.processPerMeasure = figures.total / measures->second.value;
            figures.file = run.counters.at("file_x").value;
            figures.documentMB = run.counters.at("doc_MB").value;
            figures.peakMB = run.counters.at("peak_MB").value;
            if (run.counters.contains("peak_x")) {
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
        out << std::fixed
            << "\nCPU time per measure in microseconds, of each step (as the process printed it, "
            << "to the millisecond) and of the whole process; the cost at the most measures as a multiple of "
               "the cost "
               "at "
            << "the next fewest (goal for the whole process: at most " << std::setprecision(1) << kGrowthGoal
            << "):\n";
        for (const auto& [plugIn, sizes] : m_figures) {
            WriteGrowth(out, plugIn, sizes);
        }
        out << "\nWhole runs, fresh processes (goals: at most " << std::setprecision(1) << kTotalGoalSeconds
            << " s of CPU time at " << kTotalGoalMeasures << " measures; the resident peak at most "
            << kPeakGoal << "x the document; the file written at most " << kFileGoal << "x the file read):\n";
        for (const auto& [plugIn, sizes] : m_figures) {
            for (const auto& [measures, figures] : sizes) {
                WriteRun(out, plugIn, measures, figures);
            }
        }
        out.flush();
    }

private:
    template <class PerMeasure>
    static void WriteGrowthLine(std::ostream& out, const std::string& plugIn, const char* what,
                                const std::map<long, Figures>& sizes, PerMeasure perMeasure, bool judged) {
        out << "  " << std::left << std::setw(9) << plugIn << std::setw(8) << what << std::right;
        for (const auto& [measures, figures] : sizes) {
            out << std::setw(7) << measures << ": " << std::setprecision(1) << std::setw(8)
                << perMeasure(figures) * 1e6;
        }
        // A step shorter than the millisecond the process counts to at the fewer measures has no growth.
        constexpr double kCounted = 0.001;
        const auto most = std::prev(sizes.end());
        const auto fewer = sizes.size() > 1 ? std::prev(sizes.end(), 2) : sizes.end();
        if (fewer != sizes.end() &&
            perMeasure(fewer->second) * static_cast<double>(fewer->first) >= kCounted) {
            const double growth = perMeasure(most->second) / perMeasure(fewer->second);
            out << "   " << most->first << "/" << fewer->first << " " << std::setprecision(2) << growth
                << "x";
            if (judged) {
                out << " " << Verdict(growth, kGrowthGoal);
            }
        }
        out << "\n";
    }

    static void WriteGrowth(std::ostream& out, const std::string& plugIn,
                            const std::map<long, Figures>& sizes) {
        for (std::size_t step = 0; step < kRunSteps.size(); ++step) {
            WriteGrowthLine(
                out, plugIn, kRunSteps[step], sizes,
                [step](const Figures& figures) { return figures.perMeasure[step]; }, false);
        }
        WriteGrowthLine(
            out, plugIn, "process", sizes, [](const Figures& figures) { return figures.processPerMeasure; },
            true);
    }

    static void WriteRun(std::ostream& out, const std::string& plugIn, long measures,
                         const Figures& figures) {
        out << "  " << std::left << std::setw(9) << plugIn << std::right << std::setw(5) << measures
            << " measures: " << std::setprecision(2) << figures.total << " s CPU";
        if (measures == kTotalGoalMeasures) {
            out << " (" << Verdict(figures.total, kTotalGoalSeconds) << ")";
        }
        out << "; document " << std::setprecision(1) << figures.documentMB << " MB, peak " << figures.peakMB
            << " MB, ";
        if (figures.peak) {
            out << std::setprecision(2) << *figures.peak << "x the document ("
                << Verdict(*figures.peak, kPeakGoal) << ")";
        } else {
            out << "opening took no memory";
        }
        out << "; file " << std::setprecision(2) << figures.file << "x (" << Verdict(figures.file, kFileGoal)
            << ")\n";
    }

    std::map<std::string, std::map<long, Figures>> m_figures;
};

// Every generated score, written to the folder.
int WriteScores(const std::string& folder) {
    std::filesystem::create_directories(folder);
    for (const PlugInCase& plugIn : PlugInCases()) {
        for (const twobyte measures : CaseMeasures()) {
            std::string error;
            if (!WriteScoreApart(plugIn, measures, ScorePath(folder, plugIn, measures), error)) {
                std::fprintf(stderr, "plugin_run_bench: %s\n", error.c_str());
                return 1;
            }
        }
    }
    return 0;
}

// The command of the run named PLUG-IN/MEASURES, one argument a line, its score in the folder.
int PrintCommand(std::string_view name, const std::string& folder) {
    const auto slash = name.find('/');
    const PlugInCase* plugIn = FindPlugInCase(std::string(name.substr(0, slash)));
    int measures = 0;
    const std::string_view count = slash == std::string_view::npos ? "" : name.substr(slash + 1);
    const auto [end, failed] = std::from_chars(count.data(), count.data() + count.size(), measures);
    if (plugIn == nullptr || failed != std::errc() || end != count.data() + count.size() || measures < 1 ||
        measures > 32767) {
        std::fprintf(stderr,
                     "plugin_run_bench: --print-command takes PLUG-IN/MEASURES, such as Pardune/1000\n");
        return 2;
    }
    if (folder.empty()) {
        std::fprintf(stderr, "plugin_run_bench: --print-command needs --scores=DIR\n");
        return 2;
    }
    std::filesystem::create_directories(folder);
    std::string error;
    const auto twobyteMeasures = static_cast<twobyte>(measures);
    const auto score = ScoreIn(folder, *plugIn, twobyteMeasures, error);
    const auto command = score ? CaseCommand(*plugIn, twobyteMeasures, *score,
                                             OutputPath(folder, *plugIn, twobyteMeasures), error)
                               : std::nullopt;
    if (!command) {
        std::fprintf(stderr, "plugin_run_bench: %s\n", error.c_str());
        return 1;
    }
    for (const std::string& argument : *command) {
        std::cout << argument << "\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    constexpr std::string_view kWriteScores = "--write-scores=";
    constexpr std::string_view kScores = "--scores=";
    constexpr std::string_view kPrintCommand = "--print-command=";
    std::optional<std::string_view> printCommand;
    std::vector<char*> rest{argv[0]};
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument.starts_with(kWriteScores)) {
            return WriteScores(std::string(argument.substr(kWriteScores.size())));
        }
        if (argument.starts_with(kScores)) {
            ScoresFolder() = std::string(argument.substr(kScores.size()));
        } else if (argument.starts_with(kPrintCommand)) {
            printCommand = argument.substr(kPrintCommand.size());
        } else {
            rest.push_back(argv[index]);
        }
    }
    if (printCommand) {
        return PrintCommand(*printCommand, ScoresFolder());
    }
    if (ScoresFolder().empty()) {
        ScoresFolder() = Scratch().File("scores");
    }
    std::filesystem::create_directories(ScoresFolder());
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data())) {
        return 1;
    }
    for (const PlugInCase& plugIn : PlugInCases()) {
        auto* benchmark = benchmark::RegisterBenchmark(plugIn.plugIn, EndToEnd, plugIn);
        for (const twobyte measures : CaseMeasures()) {
            benchmark->Arg(measures);
        }
        benchmark->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    PlugInReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
