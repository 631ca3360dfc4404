// A command run as a process of its own, as a user starts it, with the CPU time the system counted for it.
// (Not its resident peak: the system's counts it from the fork, a copy of this process.)
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct FreshRunResult {
    bool started = false;
    int exitStatus = -1;    // the exit code; -1 when the process did not exit normally
    double cpuSeconds = 0;  // user and system time
    // The end of standard output and the start of standard error: a run may print megabytes, which
    // this process would hold, and a process started from a larger one starts as a larger copy.
    std::string printedEnd;
    std::string errorsStart;
};

// Runs command (its first element the program's path) in folder, with a preferences folder of its own
// under it that starts empty, and waits for it. folder must exist.
FreshRunResult RunFresh(const std::vector<std::string>& command, const std::string& folder);
