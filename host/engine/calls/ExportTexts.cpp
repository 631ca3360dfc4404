// Texts of the current document that callers read by their text block: the names of staves.

#include "CallerText.h"
#include "Engine.h"
#include "Export.h"
#include "FXFunctions.h"
#include "RawTexts.h"
#include "VersionCheck.h"

using namespace fxengine;

// The engine numbers no names automatically, so the staff does not change the text.
FX_EXPORT tbool FX_AutoNumberedName_UTF16(CMPER nameText, twobyte, eUniChar16* buffer, twobyte size,
                                          tbool plain, fourbyte version) {
    CheckVersion("FX_AutoNumberedName_UTF16", version);
    Engine& engine = TheEngine();
    const Document* document = engine.documents.Current();
    if (!document || engine.injections.ShouldFail("FX_AutoNumberedName_UTF16", document->Id())) {
        return 0;
    }
    auto name = TextOfBlock(document->Records(), nameText);
    if (!name) {
        return 0;
    }
    if (plain) {
        *name = WithoutCaretCommands(*name);
    }
    if (size >= 1) {
        CopyTerminated(*name, buffer, static_cast<std::size_t>(size));
    }
    return 1;
}
