#include "RunTimings.h"

#include <cstdio>

namespace {

double Seconds(const timespec& from, const timespec& to) {
    return static_cast<double>(to.tv_sec - from.tv_sec) +
           static_cast<double>(to.tv_nsec - from.tv_nsec) * 1e-9;
}

template <class Seconds>
std::string Listed(const std::vector<StepTime>& steps, Seconds seconds) {
    std::string text;
    for (const StepTime& step : steps) {
        char figure[32];
        std::snprintf(figure, sizeof figure, " %.2f s", seconds(step));
        text += (text.empty() ? "" : ", ") + step.step + figure;
    }
    return text;
}

}  // namespace

RunTimings::Reading RunTimings::Now() {
    Reading reading;
    clock_gettime(CLOCK_MONOTONIC, &reading.clock);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &reading.cpu);
    return reading;
}

void RunTimings::Start() {
    m_steps.clear();
    m_last = Now();
}

void RunTimings::Lap(const char* step) {
    const Reading now = Now();
    m_steps.push_back({step, Seconds(m_last.clock, now.clock), Seconds(m_last.cpu, now.cpu)});
    m_last = now;
}

std::string RunTimings::Text() const {
    return Listed(m_steps, [](const StepTime& step) { return step.seconds; });
}

std::string RunTimings::CpuText() const {
    return Listed(m_steps, [](const StepTime& step) { return step.cpuSeconds; });
}
