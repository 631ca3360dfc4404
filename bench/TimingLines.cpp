/*
 * Reads a run's printed "CPU time:" and "Resident:" lines into a TimingLines. On any mismatch it
 * returns nothing and puts the reason in error. The CPU line must name the kRunSteps in order,
 * each followed by its seconds. The resident line gives before, opened and peak MB, and may end
 * with a peak-over-document ratio.
 */
#include "TimingLines.h"

#include <cstdio>
#include <string_view>

namespace {

// The rest of the line that starts with prefix; nothing when no line does.
std::optional<std::string> LineAfter(const std::string& printed, std::string_view prefix) {
    for (std::size_t start = 0; start < printed.size();) {
        // find gives npos on the last line when there is no newline. Clamping to the size still
        // reads that line, and end + 1 then ends the loop.
        const std::size_t end = std::min(printed.find('\n', start), printed.size());
        const std::string_view line(printed.data() + start, end - start);
        if (line.starts_with(prefix)) {
            return std::string(line.substr(prefix.size()));
        }
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace

std::optional<TimingLines> ReadTimingLines(const std::string& printed, std::string& error) {
    const auto cpu = LineAfter(printed, "CPU time: ");
    const auto resident = LineAfter(printed, "Resident: ");
    if (!cpu || !resident) {
        error = "the run printed no \"CPU time:\" or \"Resident:\" line";
        return std::nullopt;
    }
    TimingLines lines;
    std::size_t at = 0;
    for (std::size_t step = 0; step < kRunSteps.size(); ++step) {
        // The steps after the first are separated by ", ". With steps A and B, the line reads "A
        // 1.20 s, B 0.80 s".
        const std::string name = std::string(step == 0 ? "" : ", ") + kRunSteps[step] + " ";
        if (cpu->compare(at, name.size(), name) != 0) {
            error = "the CPU time line does not give " + std::string(kRunSteps[step]) + ": " + *cpu;
            return std::nullopt;
        }
        at += name.size();
        int used = 0;
        // %n is set only when the whole pattern, including " s", matched. If it stays 0, the text
        // after the number did not read.
        if (std::sscanf(cpu->c_str() + at, "%lf s%n", &lines.cpuSeconds[step], &used) != 1 || used == 0) {
            error = "the CPU time line does not read: " + *cpu;
            return std::nullopt;
        }
        at += static_cast<std::size_t>(used);
    }
    double opened = 0;
    double peak = 0;
    int used = 0;
    if (std::sscanf(resident->c_str(), "before %lf MB, opened %lf MB, peak %lf MB%n", &lines.residentBeforeMB,
                    &opened, &peak, &used) != 3 ||
        used == 0) {
        error = "the resident line does not read: " + *resident;
        return std::nullopt;
    }
    // The document's memory is opened minus before: 100 MB before and 350 MB opened give 250.
    lines.documentMB = opened - lines.residentBeforeMB;
    lines.peakMB = peak;
    double over = 0;
    // The ratio is read after the consumed part. When it is absent, peakOverDocument keeps its
    // default.
    if (std::sscanf(resident->c_str() + used, "; peak over the document %lfx", &over) == 1) {
        lines.peakOverDocument = over;
    }
    return lines;
}
