// The host's plain message box, answered from the script.
#include "AlertAnswers.h"
#include "CallerText.h"
#include "Engine.h"
#include "Export.h"
#include "FXFunctions.h"
#include "VersionCheck.h"

using namespace fxengine;

namespace {

// The host shows at most this many characters of an alert's text.
constexpr std::size_t kMaxAlertText = 1023;

}  // namespace

FX_EXPORT twobyte FX_AlertMessage(OpaqueWindowPtr*, twobyte type, twobyte, const char* text,
                                  fourbyte version) {
    CheckVersion("FX_AlertMessage", version);
    Engine& engine = TheEngine();
    const std::string shown = BoundedText(text, kMaxAlertText);
    engine.log.Write(logkind::kAlert, std::to_string(type) + " " + shown);
    return AnswerAlert(engine.actions, type, shown);
}
