// Control calls on the current document, view and page.
#include "Engine.h"
#include "Export.h"
#include "FXSim.h"
#include "Parts.h"

using namespace fxengine;

FX_EXPORT tbool FXSim_SetCurrentDocument(utwobyte document) {
    // Returns 1 when SetCurrent accepted the document and 0 when it refused it.
    return TheEngine().documents.SetCurrent(document) ? 1 : 0;
}

FX_EXPORT tbool FXSim_SetCurrentView(utwobyte document, twobyte part) {
    Document* target = TheEngine().documents.Find(document);
    // A missing document, or a part absent from its records, changes nothing and returns 0.
    if (!target || !PartExists(target->Records(), part)) {
        return 0;
    }
    target->SetCurrentPart(part);
    // The window's shown part follows the current part, so the two name the same part.
    target->Window().partShown = part;
    return 1;
}

FX_EXPORT tbool FXSim_SetPageShown(utwobyte document, twobyte page) {
    Document* target = TheEngine().documents.Find(document);
    // Pages count from 1, so zero or a negative page is refused.
    if (!target || page < 1) {
        return 0;
    }
    target->Window().pageShown = page;
    return 1;
}

FX_EXPORT void FXSim_SetPartListWraps(int times) {
    // Negative counts clamp to 0.
    TheEngine().partListWraps = times > 0 ? times : 0;
}
