// Turns the engine's reports of missing scripted answers and protocol violations into test failures.
#pragma once

#include <string>
#include <vector>

class EngineFailures {
public:
    // Installs the handler; every report becomes a non-fatal test failure unless expect() was called.
    EngineFailures();
    ~EngineFailures();
    EngineFailures(const EngineFailures&) = delete;
    EngineFailures& operator=(const EngineFailures&) = delete;

    // Reports are recorded instead of failing the test (for tests that provoke them on purpose).
    void expect() { m_expected = true; }
    const std::vector<std::string>& reports() const { return m_reports; }

private:
    static void OnFailure(const char* message);
    bool m_expected = false;
    std::vector<std::string> m_reports;
};
