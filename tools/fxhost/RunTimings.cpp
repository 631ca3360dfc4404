/*
 * Records the clock and CPU time of each step of a run, with the resident memory at each step's
 * end, and turns them into the text --timings prints. Start reads the resident size and the
 * clocks; each Lap closes one step with the time since the previous reading, so laps must come in
 * the order the steps run. Resident combines the size before the first step, the size at its end
 * and the process peak, which ResidentText shows in megabytes.
 */
#include "RunTimings.h"

#include <algorithm>
#include <cstdio>

#include "ResidentMemory.h"

namespace {

double Seconds(const timespec& from, const timespec& to) {
    // The nanoseconds may be negative: from {1 s, 900000000 ns} to {2 s, 100000000 ns} gives 1 +
    // (-0.8) = 0.2 s.
    return static_cast<double>(to.tv_sec - from.tv_sec) +
           static_cast<double>(to.tv_nsec - from.tv_nsec) * 1e-9;
}

template <class Seconds>
std::string Listed(const std::vector<StepTime>& steps, int decimals, Seconds seconds) {
    std::string text;
    for (const StepTime& step : steps) {
        char figure[32];
        std::snprintf(figure, sizeof figure, " %.*f s", decimals, seconds(step));
        text += (text.empty() ? "" : ", ") + step.step + figure;
    }
    return text;
}

}  // namespace

RunTimings::Reading RunTimings::Now() {
    Reading reading;
    // The monotonic clock is not moved by changes to the wall clock; process CPU time counts every
    // thread of the process.
    clock_gettime(CLOCK_MONOTONIC, &reading.clock);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &reading.cpu);
    return reading;
}

void RunTimings::Start() {
    m_steps.clear();
    // 0 when the system does not say; Resident treats 0 as unknown.
    m_residentBefore = resident::Now().value_or(0);
    m_last = Now();
}

void RunTimings::Lap(const char* step) {
    const Reading now = Now();
    m_steps.push_back(
        {step, Seconds(m_last.clock, now.clock), Seconds(m_last.cpu, now.cpu), resident::Now().value_or(0)});
    m_last = now;
}

std::optional<double> ResidentFigures::PeakOverDocument() const {
    // When opening added nothing or shrank the process, there is no ratio, which also avoids
    // dividing by zero.
    if (opened <= before) {
        return std::nullopt;
    }
    // Guards the unsigned subtraction. With before 10 MB, opened 30 MB and peak 50 MB, the result
    // is 40 / 20 = 2.0.
    const std::size_t added = peak > before ? peak - before : 0;
    return static_cast<double>(added) / static_cast<double>(opened - before);
}

std::optional<ResidentFigures> RunTimings::Resident() const {
    const auto peak = resident::Peak();
    // Nothing when no step has ended yet, when either reading is unknown (0), or when the peak
    // cannot be read.
    if (m_steps.empty() || m_residentBefore == 0 || m_steps.front().residentBytes == 0 || !peak) {
        return std::nullopt;
    }
    // The kernel sums its high-water mark and the current size each from its own per-CPU counts, so the
    // mark can read a little below a size read earlier: the peak is at least every size seen.
    std::size_t highest = std::max(*peak, m_residentBefore);
    for (const StepTime& step : m_steps) {
        highest = std::max(highest, step.residentBytes);
    }
    return ResidentFigures{m_residentBefore, m_steps.front().residentBytes, highest};
}

std::string RunTimings::ResidentText() const {
    const auto figures = Resident();
    if (!figures) {
        return "not known";
    }
    // Decimal megabytes: 1,000,000 bytes each.
    const auto megabytes = [](std::size_t bytes) { return static_cast<double>(bytes) / 1e6; };
    char text[128];
    std::snprintf(text, sizeof text, "before %.1f MB, opened %.1f MB, peak %.1f MB",
                  megabytes(figures->before), megabytes(figures->opened), megabytes(figures->peak));
    std::string line = text;
    if (const auto over = figures->PeakOverDocument()) {
        std::snprintf(text, sizeof text, "; peak over the document %.2fx", *over);
        line += text;
    } else {
        // Said when PeakOverDocument gives no ratio.
        line += "; opening took no memory";
    }
    return line;
}

std::string RunTimings::Text() const {
    return Listed(m_steps, 2, [](const StepTime& step) { return step.seconds; });
}

std::string RunTimings::CpuText() const {
    // To the millisecond: a step of a run on a small score takes a few.
    return Listed(m_steps, 3, [](const StepTime& step) { return step.cpuSeconds; });
}
