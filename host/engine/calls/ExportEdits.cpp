// Host calls that open and close edits.
#include "CallerText.h"
#include "Edits.h"
#include "Engine.h"
#include "Export.h"
#include "FXFunctions.h"
#include "VersionCheck.h"

using namespace fxengine;

namespace {

// Undo texts are menu texts; longer ones are cut.
constexpr std::size_t kMaxUndoText = 1023;

// Both start calls share this: an injected failure for the current document returns false before
// any edit opens.
bool Start(const char* call, std::string name) {
    Engine& engine = TheEngine();
    if (engine.injections.ShouldFail(call, engine.documents.CurrentId())) {
        return false;
    }
    return StartEdit(std::move(name));
}

}  // namespace

FX_EXPORT tbool FX_StartFinaleEdit_UTF16(const eUniChar16* undoText, fourbyte version) {
    CheckVersion("FX_StartFinaleEdit_UTF16", version);
    return Start("FX_StartFinaleEdit_UTF16", Utf8FromUtf16(undoText, kMaxUndoText));
}

FX_EXPORT tbool FX_StartFinaleEdit(const char* undoText, fourbyte version) {
    CheckVersion("FX_StartFinaleEdit", version);
    return Start("FX_StartFinaleEdit", Utf8FromEightBit(undoText, kMaxUndoText));
}

FX_EXPORT tbool FX_EndFinaleEdit(fourbyte version) {
    CheckVersion("FX_EndFinaleEdit", version);
    Engine& engine = TheEngine();
    const auto* innermost = engine.edits.Innermost();
    // The injection is keyed by the document of the innermost open edit, or by 0 when no edit is
    // open, not by the current document.
    if (engine.injections.ShouldFail("FX_EndFinaleEdit", innermost ? innermost->document : 0)) {
        return 0;
    }
    return EndEdit("FX_EndFinaleEdit");
}

FX_EXPORT void FX_CancelFinaleEdit(fourbyte version) {
    CheckVersion("FX_CancelFinaleEdit", version);
    // Cancelling has no injection point and returns nothing to the caller.
    CancelEdit("FX_CancelFinaleEdit");
}
