/*
 * Collects a cost per benchmark and size from the runs the console reporter prints, then, after
 * the usual console output, prints each benchmark's cost at its largest size divided by its cost
 * at its smallest. ReportRuns fills m_costs, and m_fromFastest marks which entries came from a
 * "min" aggregate so that later plain runs do not replace them. Finalize reads what ReportRuns
 * kept, so it has to come after every ReportRuns call. It calls the WriteTables hook before the
 * growth summary.
 */
#include "ScalingReporter.h"

#include <algorithm>
#include <iomanip>
#include <utility>

double FastestRun(const std::vector<double>& runs) {
    return *std::min_element(runs.begin(), runs.end());
}

const char* Verdict(double figure, double goal) {
    return figure <= goal ? "holds" : "does not hold";
}

ScalingReporter::ScalingReporter(std::string costCounter, std::string sizeCounter, std::string unit,
                                 std::string sizes, double goal)
    : ConsoleReporter(OO_None),
      m_costCounter(std::move(costCounter)),
      m_sizeCounter(std::move(sizeCounter)),
      m_unit(std::move(unit)),
      m_sizes(std::move(sizes)),
      m_goal(goal) {}

void ScalingReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        const auto cost = run.counters.find(m_costCounter);
        const auto size = run.counters.find(m_sizeCounter);
        const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
        // Errored runs, runs without both counters, and aggregates other than "min" (mean, median,
        // stddev) add nothing.
        if (run.error_occurred || cost == run.counters.end() || size == run.counters.end() ||
            (run.run_type == Run::RT_Aggregate && !fastest)) {
            continue;
        }
        const std::string& name = run.run_name.function_name;
        // The size counter's value, truncated, is the key, so std::map orders each benchmark's
        // costs from the smallest size to the largest.
        const auto at = static_cast<long>(size->second.value);
        bool& fromFastest = m_fromFastest[name][at];
        // A plain run replaces the cost until a "min" aggregate has set it. For example, runs of
        // 3.1 and 2.9 and then a min of 2.9 leave 2.9, marked as the fastest.
        if (fastest || !fromFastest) {
            m_costs[name][at] = cost->second.value;
            fromFastest = fastest;
        }
    }
}

void ScalingReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    out << std::fixed << std::setprecision(2) << "\n";
    WriteTables(out, m_costs);
    out << "Cost per " << m_unit << " at the most " << m_sizes << " as a multiple of the fewest";
    if (m_goal > 0) {
        out << " (goal: at most " << m_goal << ")";
    }
    out << ":\n";
    for (const auto& [name, sizes] : m_costs) {
        // A benchmark run at only one size has no growth to show.
        if (sizes.size() > 1) {
            const auto& [fewest, first] = *sizes.begin();
            const auto& [most, last] = *sizes.rbegin();
            // For example, 2e-6 s at 1024 and 3e-6 s at 32767 print "32767 / 1024  1.50".
            out << "  " << std::left << std::setw(14) << name << std::right << std::setw(5) << most << " / "
                << fewest << "  " << last / first;
            if (m_goal > 0) {
                out << "  " << Verdict(last / first, m_goal);
            }
            out << "\n";
        }
    }
    out.flush();
}

void ScalingReporter::WriteTables(std::ostream&, const Costs&) const {}
