// The host's font dialog, answered from the front of the action queue.
#include "CallerText.h"
#include "Engine.h"
#include "Export.h"
#include "FXDialogFunctions.h"
#include "Failures.h"
#include "VersionCheck.h"

using namespace fxengine;

namespace {

// Longer titles are cut in the description used for logging and failure reports.
constexpr std::size_t kMaxTitle = 255;

bool IsFontAnswer(const ScriptedAction& action) {
    // Both a choice and a cancel count as answering the font dialog.
    return action.kind == FXSIM_FONT_CHOICE || action.kind == FXSIM_FONT_CANCEL;
}

}  // namespace

FX_EXPORT tbool FX_FontDialog_UTF16(OpaqueWindowPtr*, EFontChoice* entry, const eUniChar16* title, fourbyte,
                                    fourbyte, fourbyte version) {
    CheckVersion("FX_FontDialog_UTF16", version);
    Engine& engine = TheEngine();
    const std::string shown = "the font dialog \"" + Utf8FromUtf16(title, kMaxTitle) + "\"";
    if (!entry) {
        engine.log.Write(logkind::kProtocol, "FX_FontDialog_UTF16: no font entry for " + shown);
        return 0;
    }
    // If the queue is empty or its front is not a font answer, the mismatch is reported as a
    // failure and nothing is taken from the queue.
    if (const auto mismatch = engine.actions.FrontMismatch(IsFontAnswer, shown + " waits for a font choice",
                                                           "no scripted font choice for " + shown)) {
        ReportFailure("FX_FontDialog_UTF16: " + *mismatch);
        return 0;
    }
    const ScriptedAction answer = engine.actions.Take();
    // The answer is consumed either way; a cancel leaves *entry unchanged and gives 0.
    if (answer.kind == FXSIM_FONT_CANCEL) {
        return 0;
    }
    *entry = EFontChoice{answer.font, answer.size, answer.effects};
    return 1;
}
