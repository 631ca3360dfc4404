// Host calls on the open documents, layout and redraw.
#include <algorithm>
#include <iterator>

#include "Edits.h"
#include "Engine.h"
#include "Export.h"
#include "FXFunctions.h"
#include "FailureInjection.h"
#include "Formatting.h"
#include "Layout.h"
#include "VersionCheck.h"
#include "platform/TextEncoding.h"

using namespace fxengine;

FX_EXPORT utwobyte FX_GetCurrentViriziDocument(fourbyte version) {
    CheckVersion("FX_GetCurrentViriziDocument", version);
    return TheEngine().documents.CurrentId();
}

FX_EXPORT utwobyte FX_GetNextViriziDocument(utwobyte document, fourbyte version) {
    CheckVersion("FX_GetNextViriziDocument", version);
    return TheEngine().documents.NextAfter(document);
}

FX_EXPORT tbool FX_SetCurrentViriziDocument(utwobyte document, fourbyte version) {
    CheckVersion("FX_SetCurrentViriziDocument", version);
    Engine& engine = TheEngine();
    // An injected failure is keyed by the call and by the document current before the switch. It
    // returns 0 and leaves the current document as it was.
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
    engine.log.Write(logkind::kLayout,
                     std::to_string(document->Id()) + " from page " + std::to_string(firstPage));
    // A full copy of the records is taken so the layout's effect can be compared afterwards.
    const RecordStore before = document->Records();
    LayOut(*document);
    // Only a layout that changed records is noted as a change. The name is built by a lambda, so
    // the text exists only if NoteChange calls it.
    if (document->Records() != before) {
        NoteChange(*document, [] { return std::string("update layout"); });
    }
    return 1;
}

FX_EXPORT tbool FX_RedrawMusic(const EREGION* region, fourbyte version) {
    CheckVersion("FX_RedrawMusic", version);
    Engine& engine = TheEngine();
    engine.log.Write(logkind::kRedraw,
                     std::to_string(engine.documents.CurrentId()) + " " + RegionText(region));
    // Nothing is drawn; the log records the current document id and the region.
    return 1;
}

// The engine keeps the beams as they are stored: the call is only logged, as a redraw is.
FX_EXPORT tbool FX_RebeamRegion(const EREGION* region, fourbyte, fourbyte version) {
    CheckVersion("FX_RebeamRegion", version);
    Engine& engine = TheEngine();
    engine.log.Write(logkind::kRedraw,
                     "rebeam " + std::to_string(engine.documents.CurrentId()) + " " + RegionText(region));
    return 1;
}

FX_EXPORT tbool FX_GetDocumentPathMac(utwobyte document, EDocumentPath* info, fourbyte version) {
    CheckVersion("FX_GetDocumentPathMac", version);
    const Document* found = TheEngine().documents.Find(document);
    if (!found || !info) {
        return 0;
    }
    // A name that does not convert from UTF-8 becomes empty rather than failing the call.
    const std::u16string name = platform::text::fromUtf8(found->Name()).value_or(u"");
    // The name is cut to the capacity of info->name. nameLength carries the count, and no
    // terminator is written.
    const std::size_t length = std::min(name.size(), std::size(info->name));
    std::copy_n(name.begin(), length, info->name);
    info->nameLength = static_cast<utwobyte>(length);
    return 1;
}
