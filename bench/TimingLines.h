// The figures `fxhost run --timings` prints after a run, read back from what it printed.
#pragma once

#include <array>
#include <optional>
#include <string>

// The steps of a run, in the order the "CPU time:" line gives them.
constexpr std::array<const char*, 4> kRunSteps{"open", "run", "changes", "save"};

struct TimingLines {
    std::array<double, kRunSteps.size()> cpuSeconds{};  // per step
    double residentBeforeMB = 0;
    double documentMB = 0;                   // what opening the scores added to the resident size
    double peakMB = 0;                       // the process's resident peak
    std::optional<double> peakOverDocument;  // nothing when opening added nothing
};

// Nothing, with the reason, when a line is missing or does not read as fxhost prints it.
std::optional<TimingLines> ReadTimingLines(const std::string& printed, std::string& error);
