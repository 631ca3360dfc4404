// Control interface: what changed in a document since its mark.
#include <memory>
#include <string>

#include "ControlError.h"
#include "DocumentChanges.h"
#include "Engine.h"
#include "Export.h"
#include "FXSimChanges.h"

using namespace fxengine;

// One result is held at a time: the static holder drops the previous result on every call, even a
// failing one, so a pointer from an earlier call is no longer valid. A missing document or mark
// returns nullptr with the error set.
FX_EXPORT const FXSimChanges* FXSim_ChangesSinceMark(utwobyte document) {
    static std::unique_ptr<MarkChanges> changes;
    changes.reset();
    const Document* target = TheEngine().documents.Find(document);
    if (!target || !target->Mark()) {
        LastControlError() =
            "document " + std::to_string(document) + (target ? " has no mark" : " is not open");
        return nullptr;
    }
    changes = std::make_unique<MarkChanges>(*target);
    LastControlError().clear();
    return &changes->Exported();
}
