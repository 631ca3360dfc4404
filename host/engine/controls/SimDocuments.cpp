// Control interface: building, closing and inspecting documents, their selection and window.
#include <string>

#include "CallerText.h"
#include "DocumentDump.h"
#include "Engine.h"
#include "Export.h"
#include "FXSim.h"
#include "NewDocument.h"

using namespace fxengine;

namespace {

// Longest name kept from the caller; BoundedText cuts the given name to this length.
constexpr std::size_t kMaxDocumentName = 255;

}  // namespace

// Returns the new document's id. It returns 0 for a negative staff or measure count, or when Open
// gives no document. The content is built for the engine's layer limit and layout parameters, and
// the document becomes the current one.
FX_EXPORT utwobyte FXSim_NewDocument(const char* name, twobyte staves, twobyte measures) {
    Engine& engine = TheEngine();
    if (staves < 0 || measures < 0) {
        return 0;
    }
    Document* document = engine.documents.Open(BoundedText(name, kMaxDocumentName));
    if (!document) {
        return 0;
    }
    document->Content() = NewDocumentContent(staves, measures, engine.layers.MaxLayers(), engine.layout);
    engine.documents.SetCurrent(document->Id());
    return document->Id();
}

FX_EXPORT tbool FXSim_CloseDocument(utwobyte document) {
    Engine& engine = TheEngine();
    // The document's open edits are dropped before it closes. When any were dropped, a protocol
    // log line records how many.
    if (const std::size_t dropped = engine.edits.Drop(document)) {
        engine.log.Write(logkind::kProtocol, "closed document " + std::to_string(document) + " with " +
                                                 std::to_string(dropped) + " edits open");
    }
    return engine.documents.Close(document);
}

FX_EXPORT size_t FXSim_OpenDocumentCount(void) {
    return TheEngine().documents.Count();
}

FX_EXPORT void FXSim_SetLastDocumentId(utwobyte document) {
    TheEngine().documents.SetLastId(document);
}

FX_EXPORT tbool FXSim_SetSelection(utwobyte document, const EREGION* selection) {
    Document* target = TheEngine().documents.Find(document);
    // A null selection is refused rather than read; FXSim_ClearSelection is the call that removes
    // one.
    if (!target || !selection) {
        return 0;
    }
    target->SetSelection(*selection);
    return 1;
}

FX_EXPORT tbool FXSim_ClearSelection(utwobyte document) {
    Document* target = TheEngine().documents.Find(document);
    if (!target) {
        return 0;
    }
    target->SetSelection(std::nullopt);
    return 1;
}

FX_EXPORT tbool FXSim_SetPageView(utwobyte document, tbool pageView) {
    Document* target = TheEngine().documents.Find(document);
    if (!target) {
        return 0;
    }
    // Any nonzero pageView is stored as 1.
    target->Window().pageView = pageView ? 1 : 0;
    return 1;
}

FX_EXPORT const char* FXSim_DumpDocument(utwobyte document) {
    // Static buffer, overwritten by the next call; an unknown document gives an empty string.
    static std::string dump;
    const Document* target = TheEngine().documents.Find(document);
    dump = target ? DumpDocument(*target) : std::string();
    return dump.c_str();
}
