// Function names that lookups report as absent, so that a host lacking them can be simulated.
#pragma once

#include <optional>
#include <set>
#include <string>

namespace platform::bundles {

class HiddenFunctions {
public:
    static HiddenFunctions& instance();

    // The names in FXSIM_HIDDEN_FUNCTIONS (comma-separated) are read at the first question.
    bool isHidden(const std::string& name);
    void hide(const std::string& name) { m_added.insert(name); }
    // Forgets the names given to hide(); those of the environment stay hidden.
    void forgetAdded() { m_added.clear(); }

private:
    HiddenFunctions() = default;

    std::optional<std::set<std::string>> m_fromEnvironment;
    std::set<std::string> m_added;
};

}  // namespace platform::bundles
