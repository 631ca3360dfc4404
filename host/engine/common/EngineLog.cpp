/*
 * Files each line under its kind, creating the kind's list on its first write. Count and Line only
 * read, so they never create a kind.
 */
#include "EngineLog.h"

namespace fxengine {

void EngineLog::Write(std::string_view kind, std::string line) {
    // std::less<> lets a string_view look up the map, so a key string is built only for a new
    // kind.
    auto found = m_lines.find(kind);
    if (found == m_lines.end()) {
        found = m_lines.emplace(std::string(kind), std::deque<std::string>{}).first;
    }
    found->second.push_back(std::move(line));
}

std::size_t EngineLog::Count(std::string_view kind) const {
    const auto found = m_lines.find(kind);
    return found == m_lines.end() ? 0 : found->second.size();
}

const std::string* EngineLog::Line(std::string_view kind, std::size_t index) const {
    const auto found = m_lines.find(kind);
    if (found == m_lines.end() || index >= found->second.size()) {
        return nullptr;
    }
    // Appending to a deque keeps this pointer valid until Clear.
    return &found->second[index];
}

}  // namespace fxengine
