/*
 * Implements the shared set of hidden function names. The comma-separated environment list is
 * parsed on the first isHidden call and cached, while names given to hide() are kept in a separate
 * set so that forgetAdded can clear them alone.
 */
#include "HiddenFunctions.h"

#include <cstdlib>
#include <string_view>

namespace platform::bundles {
namespace {

// Only spaces and tabs are trimmed; text made entirely of them becomes empty.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::set<std::string> namesInEnvironment() {
    std::set<std::string> names;
    const char* value = std::getenv("FXSIM_HIDDEN_FUNCTIONS");
    // An unset variable reads as an empty list.
    std::string_view list = value ? value : "";
    while (!list.empty()) {
        const auto comma = list.find(',');
        // Empty or blank entries are skipped: " a, ,b " yields "a" and "b".
        const auto name = trimmed(list.substr(0, comma));
        if (!name.empty()) {
            names.emplace(name);
        }
        // No comma left means the last entry was just read, and the loop ends.
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
    return names;
}

}  // namespace

HiddenFunctions& HiddenFunctions::instance() {
    static auto* hidden = new HiddenFunctions();
    return *hidden;
}

bool HiddenFunctions::isHidden(const std::string& name) {
    if (!m_fromEnvironment) {
        m_fromEnvironment = namesInEnvironment();
    }
    return m_fromEnvironment->contains(name) || m_added.contains(name);
}

}  // namespace platform::bundles
