// Host calls on the open documents, layout and redraw.
#include "Edits.h"
#include "Engine.h"
#include "Export.h"
#include "FXFunctions.h"
#include "FailureInjection.h"
#include "Formatting.h"
#include "Layout.h"
#include "VersionCheck.h"

using namespace fxengine;

FX_EXPORT utwobyte FX_GetCurrentViriziDocument(fourbyte version) {
    CheckVersion("FX_GetCurrentViriziDocument", version);
    // The result is whatever id the document list reports as current; nothing else is read.
    return TheEngine().documents.CurrentId();
}

FX_EXPORT utwobyte FX_GetNextViriziDocument(utwobyte document, fourbyte version) {
    CheckVersion("FX_GetNextViriziDocument", version);
    return TheEngine().documents.NextAfter(document);
}

FX_EXPORT tbool FX_SetCurrentViriziDocument(utwobyte document, fourbyte version) {
    CheckVersion("FX_SetCurrentViriziDocument", version);
    Engine& engine = TheEngine();
    // The injected failure is looked up by the id of the document that is current before the
    // switch, not the requested one, and when it fires the current document stays as it was.
    if (engine.injections.ShouldFail("FX_SetCurrentViriziDocument", engine.documents.CurrentId())) {
        return 0;
    }
    return engine.documents.SetCurrent(document);
}

// The whole document is laid out anew, whatever page the caller names.
FX_EXPORT tbool FX_UpdateLayout(twobyte firstPage, twobyte, fourbyte version) {
    CheckVersion("FX_UpdateLayout", version);
    Engine& engine = TheEngine();
    Document* document = engine.documents.Current();
    if (!document) {
        return 0;
    }
    // firstPage is only logged, and the second page argument is unnamed and unused.
    engine.log.Write(logkind::kLayout,
                     std::to_string(document->Id()) + " from page " + std::to_string(firstPage));
    // A copy of the records taken before layout lets the edit be noted only when layout really
    // changed them.
    const RecordStore before = document->Records();
    LayOut(*document);
    if (document->Records() != before) {
        NoteChange(*document, "update layout");
    }
    return 1;
}

FX_EXPORT tbool FX_RedrawMusic(const EREGION* region, fourbyte version) {
    CheckVersion("FX_RedrawMusic", version);
    Engine& engine = TheEngine();
    // Nothing is drawn: the call logs the current document id and the region's text, then reports
    // success.
    engine.log.Write(logkind::kRedraw,
                     std::to_string(engine.documents.CurrentId()) + " " + RegionText(region));
    return 1;
}
