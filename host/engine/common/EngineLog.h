// The engine's logs: one line per event, kept per kind and read back by the control interface.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace fxengine {

namespace logkind {
inline constexpr std::string_view kEdit = "edit";
inline constexpr std::string_view kAlert = "alert";
inline constexpr std::string_view kMassEdit = "massedit";
inline constexpr std::string_view kRedraw = "redraw";
inline constexpr std::string_view kProtocol = "protocol";
inline constexpr std::string_view kLayout = "layout";
inline constexpr std::string_view kChanges = "changes";  // record changes made while no edit was open
inline constexpr std::string_view kMenu = "menu";
inline constexpr std::string_view kView = "view";
}  // namespace logkind

class EngineLog {
public:
    void Write(std::string_view kind, std::string line);
    std::size_t Count(std::string_view kind) const;
    // nullptr past the last line.
    const std::string* Line(std::string_view kind, std::size_t index) const;
    void Clear() { m_lines.clear(); }

private:
    // A deque, so that a long log grows without moving the lines it has.
    std::map<std::string, std::deque<std::string>, std::less<>> m_lines;
};

// The one log of the process. Inline: most host calls write to it.
inline EngineLog& TheLog() {
    static EngineLog log;
    return log;
}

}  // namespace fxengine
