// The console report of benchmarks run at several sizes, followed by how each one's cost per unit grows:
// its cost at the largest size as a multiple of its cost at the smallest. Each run gives its cost per unit
// and its size as two counters.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

// With repetitions, the fastest run is reported too: on a shared machine it is the least disturbed one.
double FastestRun(const std::vector<double>& runs);

// "holds" when the figure is at most the goal, else "does not hold".
const char* Verdict(double figure, double goal);

class ScalingReporter : public benchmark::ConsoleReporter {
public:
    // costCounter and sizeCounter name the two counters; unit and sizes name them in the summary ("entry",
    // "entries a frame"). With a goal, the summary says whether each growth is at most that.
    ScalingReporter(std::string costCounter, std::string sizeCounter, std::string unit, std::string sizes,
                    double goal = 0);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

protected:
    // Cost per unit in seconds, by benchmark and size: the fastest of repeated runs where there are
    // repetitions, else the last run.
    using Costs = std::map<std::string, std::map<long, double>>;

    // Lines a benchmark program prints before the growth summary.
    virtual void WriteTables(std::ostream& out, const Costs& costs) const;

private:
    std::string m_costCounter;
    std::string m_sizeCounter;
    std::string m_unit;
    std::string m_sizes;
    double m_goal;
    Costs m_costs;
    std::map<std::string, std::map<long, bool>> m_fromFastest;
};
