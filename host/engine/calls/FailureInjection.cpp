/*
 * Keeps a list of forced failures, each for one failable function with optional document and tag
 * filters. Add accepts only names from the fixed list below. ShouldFail reaches Counted, which
 * checks every injection. The counts of matching calls persist until Clear.
 */
#include "FailureInjection.h"

#include <algorithm>
#include <array>

namespace fxengine {
namespace {

// The functions that consult the injections before they act.
constexpr std::array<std::string_view, 15> kFailableCalls{
    "FX_LoadEData",
    "FX_NextEData",
    "FX_PreviousEData",
    "FX_SaveEData",
    "FX_CreateEData",
    "FX_DeleteEData",
    "FX_StartFinaleEdit_UTF16",
    "FX_StartFinaleEdit",
    "FX_EndFinaleEdit",
    "FX_StartMassEdit",
    "FX_SetCurrentViriziDocument",
    "FX_LoadTGF",
    "FX_SaveTGF",
    "FX_AutoNumberedName_UTF16",
    "FX_ExecuteMenuItem",
};

}  // namespace

bool FailureInjection::Add(std::string_view call, utwobyte document, EXTAG tag, int nth) {
    // Repeated injections are accepted; each keeps its own count.
    if (nth < 0 || std::find(kFailableCalls.begin(), kFailableCalls.end(), call) == kFailableCalls.end()) {
        return false;
    }
    m_injections.push_back({std::string(call), document, tag, nth});
    return true;
}

bool FailureInjection::Counted(std::string_view call, utwobyte document, EXTAG tag) {
    bool fail = false;
    for (Injection& injection : m_injections) {
        if (injection.call != call || (injection.document != 0 && injection.document != document) ||
            (injection.tag != 0 && injection.tag != tag)) {
            continue;
        }
        // The call is counted against every match, even once fail is already set, so each count
        // stays right. With nth 2, only the second matching call fails; later counts pass 2 and
        // never equal it again. With nth 0, every matching call fails.
        ++injection.seen;
        fail = fail || injection.nth == 0 || injection.seen == injection.nth;
    }
    return fail;
}

}  // namespace fxengine
