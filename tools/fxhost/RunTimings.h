// The seconds each step of `fxhost run` takes (opening, running, listing the changes, saving): on the clock,
// and of the process's CPU time, which a busy machine does not inflate. And the memory the process holds in
// RAM before the first step, after it (the document opened) and at its peak.
#pragma once

#include <time.h>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct StepTime {
    std::string step;
    double seconds = 0;
    double cpuSeconds = 0;
    std::size_t residentBytes = 0;  // resident at the step's end; 0 when the system does not say
};

// Bytes resident before the first step, at its end, and at the process's peak so far.
struct ResidentFigures {
    std::size_t before = 0;
    std::size_t opened = 0;
    std::size_t peak = 0;

    // What the peak adds to the resident size before the first step, as a multiple of what the first
    // step added: nothing when it added nothing.
    std::optional<double> PeakOverDocument() const;
};

class RunTimings {
public:
    // The first step begins; a later Start begins again without the steps so far.
    void Start();
    // The step that began at Start or at the last lap ends; the next begins.
    void Lap(const char* step);
    const std::vector<StepTime>& Steps() const { return m_steps; }
    // "open 0.52 s, run 0.10 s, ..." on the clock, or of CPU time ("open 0.518 s, ...").
    std::string Text() const;
    std::string CpuText() const;
    // Read now, for the peak; nothing before the first step ends or where the system does not say.
    std::optional<ResidentFigures> Resident() const;
    // "before 9.1 MB, opened 31.4 MB, peak 52.0 MB; peak over the document 1.85x".
    std::string ResidentText() const;

private:
    struct Reading {
        timespec clock{};
        timespec cpu{};
    };
    static Reading Now();

    Reading m_last = Now();
    std::size_t m_residentBefore = 0;
    std::vector<StepTime> m_steps;
};
