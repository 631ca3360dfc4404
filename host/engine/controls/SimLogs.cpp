// Control interface: reading and clearing the logs.
#include <string>

#include "Engine.h"
#include "Export.h"
#include "FXSim.h"

using namespace fxengine;

FX_EXPORT size_t FXSim_LogCount(const char* kind) {
    // A null kind counts as a kind with no lines.
    return kind ? TheEngine().log.Count(kind) : 0;
}

FX_EXPORT const char* FXSim_LogLine(const char* kind, size_t index) {
    // Copied into a static string that the next call replaces. A null kind, or an index with no
    // line, gives nullptr.
    static std::string line;
    const std::string* found = kind ? TheEngine().log.Line(kind, index) : nullptr;
    if (!found) {
        return nullptr;
    }
    line = *found;
    return line.c_str();
}

FX_EXPORT void FXSim_ClearLogs(void) {
    TheEngine().log.Clear();
}
