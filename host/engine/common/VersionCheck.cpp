/*
 * Both functions write to the process log under the protocol kind. CheckVersion logs only a
 * mismatch and never stops the call.
 */
#include "VersionCheck.h"

#include <cstdio>
#include <string>

#include "EngineLog.h"

namespace fxengine {

void CheckVersion(std::string_view call, fourbyte version, fourbyte expected) {
    if (version == expected) {
        return;
    }
    char text[64];
    // Version 5 against 0x09000000 appends " with version 0x00000005, expected 0x09000000", well
    // within 64 chars.
    std::snprintf(text, sizeof text, " with version 0x%08x, expected 0x%08x", static_cast<unsigned>(version),
                  static_cast<unsigned>(expected));
    TheLog().Write(logkind::kProtocol, std::string(call) + text);
}

bool Refuse(std::string_view call, const std::string& why) {
    TheLog().Write(logkind::kProtocol, std::string(call) + ": " + why);
    return false;
}

}  // namespace fxengine
