// Score files at orchestral size: the generated score of 20 staves x 1,000 measures (two layers) opened
// and saved through the engine, against parsing and dumping the same bytes with the JSON library alone (its
// plain object form). The summary after the run gives the ratio of the two against the goal of at most 2x;
// Open and Save show the two halves apart. Counters: the file's size in bytes, and bytes per second. Each
// runs for at least 8 s: the first pass of a process is slower while the heap grows.
//
// The generated score is made and written by a child process: making a document of that size leaves the
// heap of the process that made it scattered with freed blocks, and the JSON library, which allocates a
// block per value, then ran three times slower than in a fresh process. Both sides now start from a heap
// as fresh as a plain program's. The goal is counted in instructions, which the load of the machine does
// not change: run the two under callgrind one iteration each (bench/callgrind.sh, filter
// 'OpenSave|JsonAlone').
//
//   score_file_bench --write-score=PATH   writes the generated score to PATH and does nothing else
//   score_file_bench --score=PATH         opens and saves the score file at PATH instead of the generated
//                                         one (a score a plug-in runs on, say)
//   score_file_bench --measures=N         generates a score of N measures (1 to 32767) instead of 1,000
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "FXSim.h"
#include "GeneratedScore.h"
#include "HeapPages.h"

namespace {

namespace fs = std::filesystem;

constexpr twobyte kStaves = 20;
constexpr double kGoal = 2.0;

// The measures of the generated score, 1,000 unless --measures gives another number.
twobyte& Measures() {
    static twobyte measures = 1000;
    return measures;
}

// A folder of its own under the temporary folder (TMPDIR), removed at exit.
class ScratchFolder {
public:
    ScratchFolder() : m_path(fs::temp_directory_path() / ("score-file-bench-" + std::to_string(getpid()))) {
        fs::create_directories(m_path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    std::string File(const char* name) const { return (m_path / name).string(); }

private:
    fs::path m_path;
};

bool SaveGeneratedScore(const std::string& path) {
    FXSim_Reset();
    const utwobyte document = GenerateScore(kStaves, Measures());
    const bool saved = FXSim_SaveScore(document, path.c_str()) != 0;
    if (!saved) {
        std::fprintf(stderr, "score_file_bench: %s\n", FXSim_LastError());
    }
    FXSim_CloseDocument(document);
    return saved;
}

// Writes the generated score from a child process, leaving this process's heap untouched.
bool SaveGeneratedScoreApart(const std::string& path) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        _exit(SaveGeneratedScore(path) ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The score file given with --score; empty for the generated one.
std::string& GivenScore() {
    static std::string path;
    return path;
}

// The score's file (the generated one written once for all benchmarks), and its bytes.
struct ScoreFile {
    ScratchFolder folder;
    std::string path = GivenScore().empty() ? folder.File("generated.json") : GivenScore();
    std::string copy = folder.File("saved.json");
    std::string text;

    ScoreFile() {
        if (GivenScore().empty() && !SaveGeneratedScoreApart(path)) {
            return;
        }
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

const ScoreFile& TheScoreFile() {
    static const ScoreFile file;
    return file;
}

// Writes the score file before the first benchmark's timing starts.
void Prepare(benchmark::State& state) {
    if (TheScoreFile().text.empty()) {
        state.SkipWithError("the score file could not be written or read");
    }
}

void Finish(benchmark::State& state) {
    const auto bytes = static_cast<std::int64_t>(TheScoreFile().text.size());
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

utwobyte Open(benchmark::State& state) {
    const utwobyte document = FXSim_OpenScore(TheScoreFile().path.c_str());
    if (!document) {
        state.SkipWithError(FXSim_LastError());
    }
    return document;
}

void Save(benchmark::State& state, utwobyte document) {
    if (!FXSim_SaveScore(document, TheScoreFile().copy.c_str())) {
        state.SkipWithError(FXSim_LastError());
    }
}

void OpenSave(benchmark::State& state) {
    Prepare(state);
    for (auto _ : state) {
        const utwobyte document = Open(state);
        if (!document) {
            break;
        }
        Save(state, document);
        FXSim_CloseDocument(document);
    }
    Finish(state);
}

void JsonAlone(benchmark::State& state) {
    Prepare(state);
    for (auto _ : state) {
        const auto json = nlohmann::json::parse(TheScoreFile().text);
        const std::string text = json.dump();
        benchmark::DoNotOptimize(text.data());
    }
    Finish(state);
}

void OpenOnly(benchmark::State& state) {
    Prepare(state);
    for (auto _ : state) {
        const utwobyte document = Open(state);
        if (!document) {
            break;
        }
        state.PauseTiming();
        FXSim_CloseDocument(document);
        state.ResumeTiming();
    }
    Finish(state);
}

void SaveOnly(benchmark::State& state) {
    Prepare(state);
    const utwobyte document = Open(state);
    for (auto _ : state) {
        if (!document) {
            break;
        }
        Save(state, document);
    }
    FXSim_CloseDocument(document);
    Finish(state);
}

// A score of many staves and few measures, opened: the time per staff must stay flat as the staves grow
// (each staff adds a row to every system's staff list, so a list holds thousands of rows).
void OpenWide(benchmark::State& state) {
    const auto staves = state.range(0);
    const ScratchFolder folder;
    const std::string path = folder.File("wide.json");
    std::ofstream(path) << R"({"format": "fxscore", "version": 2, "name": "Wide", "base": {"staves": )"
                        << staves << R"(, "measures": 9}})";
    for (auto _ : state) {
        const utwobyte document = FXSim_OpenScore(path.c_str());
        if (!document) {
            state.SkipWithError(FXSim_LastError());
            break;
        }
        state.PauseTiming();
        FXSim_CloseDocument(document);
        state.ResumeTiming();
    }
    state.counters["per_staff"] =
        benchmark::Counter(static_cast<double>(state.iterations() * staves),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(OpenSave)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(8);
BENCHMARK(JsonAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(8);
BENCHMARK(OpenOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(8);
BENCHMARK(SaveOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(8);
BENCHMARK(OpenWide)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The console report, keeping the times of open + save and of the JSON library alone for the summary.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions, the fastest run counts: on a shared machine it is the least disturbed one.
            if (run.error_occurred || run.run_type == Run::RT_Aggregate) {
                continue;
            }
            if (run.run_name.function_name == "OpenSave") {
                m_engine.Keep(run);
            } else if (run.run_name.function_name == "JsonAlone") {
                m_json.Keep(run);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintSummary() const {
        if (m_engine.real > 0 && m_json.real > 0) {
            const double cpu = m_engine.cpu / m_json.cpu;
            std::printf(
                "open+save / JSON alone = %.2fx real time, %.2fx CPU time (goal: at most %.1fx): %s\n",
                m_engine.real / m_json.real, cpu, kGoal, cpu <= kGoal ? "met" : "NOT MET");
        }
    }

private:
    struct Times {
        double real = 0;
        double cpu = 0;
        void Keep(const Run& run) {
            if (real == 0 || run.GetAdjustedRealTime() < real) {
                real = run.GetAdjustedRealTime();
                cpu = run.GetAdjustedCPUTime();
            }
        }
    };
    Times m_engine;
    Times m_json;
};

}  // namespace

int main(int argc, char** argv) {
    // The process takes its heap as fxhost does.
    UseLargeHeapPages();
    constexpr std::string_view kWriteScore = "--write-score=";
    constexpr std::string_view kScore = "--score=";
    constexpr std::string_view kMeasures = "--measures=";
    std::string writeTo;
    int kept = 1;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument.starts_with(kWriteScore)) {
            writeTo = argument.substr(kWriteScore.size());
        } else if (argument.starts_with(kMeasures)) {
            const int measures = std::atoi(argument.substr(kMeasures.size()).data());
            if (measures < 1 || measures > INT16_MAX) {
                std::fprintf(stderr, "score_file_bench: --measures takes 1 to %d\n", INT16_MAX);
                return 2;
            }
            Measures() = static_cast<twobyte>(measures);
        } else if (argument.starts_with(kScore)) {
            GivenScore() = argument.substr(kScore.size());
        } else {
            argv[kept++] = argv[index];
        }
    }
    if (!writeTo.empty()) {
        return SaveGeneratedScore(writeTo) ? 0 : 1;
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
