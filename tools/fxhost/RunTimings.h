// The seconds each step of `fxhost run` takes (opening, running, listing the changes, saving): on the clock,
// and of the process's CPU time, which a busy machine does not inflate.
#pragma once

#include <time.h>
#include <string>
#include <vector>

struct StepTime {
    std::string step;
    double seconds = 0;
    double cpuSeconds = 0;
};

class RunTimings {
public:
    // The first step begins; a later Start begins again without the steps so far.
    void Start();
    // The step that began at Start or at the last lap ends; the next begins.
    void Lap(const char* step);
    const std::vector<StepTime>& Steps() const { return m_steps; }
    // "open 0.52 s, run 0.10 s, ..." on the clock, or of CPU time.
    std::string Text() const;
    std::string CpuText() const;

private:
    struct Reading {
        timespec clock{};
        timespec cpu{};
    };
    static Reading Now();

    Reading m_last = Now();
    std::vector<StepTime> m_steps;
};
