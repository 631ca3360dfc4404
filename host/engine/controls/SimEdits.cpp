// Control interface: undo history and open edits.
#include <string>

#include "Edits.h"
#include "Engine.h"
#include "Export.h"
#include "FXSim.h"

using namespace fxengine;

FX_EXPORT size_t FXSim_UndoStepCount(utwobyte document) {
    const Document* target = TheEngine().documents.Find(document);
    // An unknown document counts as having no steps.
    return target ? target->Undo().Count() : 0;
}

FX_EXPORT const char* FXSim_UndoStepName(utwobyte document, size_t step) {
    // The step name is copied into a static string that the next call replaces. An unknown
    // document or a step past the history gives nullptr.
    static std::string name;
    const Document* target = TheEngine().documents.Find(document);
    const UndoHistory::Step* found = target ? target->Undo().At(step) : nullptr;
    if (!found) {
        return nullptr;
    }
    name = found->name;
    return name.c_str();
}

FX_EXPORT tbool FXSim_Undo(utwobyte document) {
    Document* target = TheEngine().documents.Find(document);
    return target && UndoLastStep(*target);
}

FX_EXPORT tbool FXSim_Redo(utwobyte document) {
    Document* target = TheEngine().documents.Find(document);
    return target && RedoLastUndone(*target);
}

FX_EXPORT size_t FXSim_OpenEditCount(utwobyte document) {
    // No document lookup happens here; the count comes straight from the engine's edits, keyed by
    // the id.
    return TheEngine().edits.CountFor(document);
}
