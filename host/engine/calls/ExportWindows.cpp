// Host calls on the document window and the host's menu commands.
#include <cstdint>
#include <string>

#include "Edits.h"
#include "Engine.h"
#include "Export.h"
#include "FXFunctions.h"
#include "Formatting.h"
#include "HostMenus.h"
#include "VersionCheck.h"
#include "ViewCommands.h"

using namespace fxengine;

namespace {

constexpr fourbyte kWindowInfoVersion = 0x09000000;
constexpr EXTAG kUpdateLayout = 0x55704C61;  // 'UpLa'

// The command as the menu log shows it: its id, or the menu and item a reference names and their command id.
std::string CommandText(fourbyte command, EXTAG id) {
    if (command >= 0) {
        return TagText(id);
    }
    const std::int64_t reference = -static_cast<std::int64_t>(command);
    std::string text = "menu ";
    text += std::to_string(reference / 65536);
    text += " item ";
    text += std::to_string(reference % 65536);
    if (id != 0) {
        text += ' ';
        text += TagText(id);
    }
    return text;
}

// The layout update is noted among the document's changes as FX_UpdateLayout notes it.
bool RunMenuCommand(Document& document, EXTAG id) {
    if (id != kUpdateLayout) {
        return RunViewCommand(document, id);
    }
    TheEngine().log.Write(logkind::kLayout, std::to_string(document.Id()) + " from page 1");
    const RecordStore before = document.Records();
    RunViewCommand(document, id);
    if (document.Records() != before) {
        NoteChange(document, [] { return std::string("update layout"); });
    }
    return true;
}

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

// A menu command runs by its command id or by the menu reference -(menu id x 65536 + position) of its item in
// the host's menus; every call is logged, accepted or not.
FX_EXPORT tbool FX_ExecuteMenuItem(fourbyte command, fourbyte version) {
    CheckVersion("FX_ExecuteMenuItem", version);
    Engine& engine = TheEngine();
    const EXTAG id =
        command < 0 ? CommandOfReference(engine.hostVersion, command) : static_cast<EXTAG>(command);
    engine.log.Write(logkind::kMenu,
                     std::to_string(engine.documents.CurrentId()) + " " + CommandText(command, id));
    Document* document = engine.documents.Current();
    if (!document || id == 0 || engine.injections.ShouldFail("FX_ExecuteMenuItem", document->Id(), id)) {
        return 0;
    }
    return RunMenuCommand(*document, id) ? 1 : 0;
}
