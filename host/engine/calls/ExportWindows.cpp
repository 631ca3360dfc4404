// Host calls on the document window and the host's menu commands.
#include "Engine.h"
#include "Export.h"
#include "FXFunctions.h"
#include "Formatting.h"
#include "VersionCheck.h"

using namespace fxengine;

namespace {

constexpr fourbyte kWindowInfoVersion = 0x09000000;

}  // namespace

FX_EXPORT OpaqueWindowPtr* FX_GetCurrentWindow(fourbyte version) {
    CheckVersion("FX_GetCurrentWindow", version);
    const Document* document = TheEngine().documents.Current();
    return document ? document->WindowHandle() : nullptr;
}

FX_EXPORT tbool FX_GetCurrentWindowInfo(EWindowInfo* info, fourbyte version) {
    CheckVersion("FX_GetCurrentWindowInfo", version, kWindowInfoVersion);
    const Document* document = TheEngine().documents.Current();
    if (!document || !info) {
        return 0;
    }
    const WindowState& window = document->Window();
    *info = EWindowInfo{};
    info->pageView = window.pageView;
    info->zoomPercent = window.zoomPercent;
    info->pageShown = window.pageShown;
    return 1;
}

// Menu commands have no effect yet; they are logged so that tests see what was asked.
FX_EXPORT tbool FX_ExecuteMenuItem(fourbyte command, fourbyte version) {
    CheckVersion("FX_ExecuteMenuItem", version);
    Engine& engine = TheEngine();
    engine.log.Write(logkind::kMenu, std::to_string(engine.documents.CurrentId()) + " " +
                                         TagText(static_cast<EXTAG>(command)));
    return 0;
}
