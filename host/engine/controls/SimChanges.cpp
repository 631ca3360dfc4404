// Control interface: what changed in a document since its mark.
#include <cstddef>
#include <memory>
#include <string>

#include "ControlError.h"
#include "DocumentChanges.h"
#include "Engine.h"
#include "Export.h"
#include "FXSimChanges.h"

using namespace fxengine;

namespace {

// The list last handed out, kept until the next one is asked for.
std::unique_ptr<MarkChanges>& HeldChanges() {
    static std::unique_ptr<MarkChanges> changes;
    return changes;
}

// The list held when it is the one given; otherwise nullptr, with the reason.
MarkChanges* HeldList(const FXSimChanges* list) {
    MarkChanges* changes = HeldChanges().get();
    if (!changes || list != &changes->Exported()) {
        LastControlError() = "the list of changes is not the one last made";
        return nullptr;
    }
    return changes;
}

}  // namespace

FX_EXPORT const FXSimChanges* FXSim_ChangesSinceMark(utwobyte document) {
    std::unique_ptr<MarkChanges>& changes = HeldChanges();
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

FX_EXPORT const FXSimFrameChange* FXSim_ChangedFrame(const FXSimChanges* list, std::size_t index) {
    MarkChanges* changes = HeldList(list);
    if (!changes) {
        return nullptr;
    }
    const FXSimFrameChange* frame = changes->Expanded(index);
    if (!frame) {
        LastControlError() = "the list holds " + std::to_string(list->frameCount) +
                             " frame changes, none at index " + std::to_string(index);
        return nullptr;
    }
    LastControlError().clear();
    return frame;
}

FX_EXPORT tbool FXSim_ReleaseChanges(const FXSimChanges* list) {
    if (!HeldList(list)) {
        return false;
    }
    HeldChanges().reset();
    LastControlError().clear();
    return true;
}
