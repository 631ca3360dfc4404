// Host calls on regions, instrument lists, layers, measure durations and keys.
#include "Engine.h"
#include "Export.h"
#include "FXFunctions.h"
#include "Measures.h"
#include "Regions.h"
#include "SlotList.h"
#include "VersionCheck.h"

using namespace fxengine;

namespace {

const RecordStore* CurrentRecords() {
    const Document* document = TheEngine().documents.Current();
    return document ? &document->Records() : nullptr;
}

}  // namespace

// Any out pointer may be null. Both documentRegion and wholeDocument receive the same
// whole-document region.
FX_EXPORT tbool FX_GetCurERegions(EREGION* documentRegion, EREGION* selection, EREGION* wholeDocument,
                                  fourbyte version) {
    CheckVersion("FX_GetCurERegions", version);
    const Document* document = TheEngine().documents.Current();
    if (!document) {
        return 0;
    }
    const EREGION whole = WholeDocumentRegion(*document);
    if (documentRegion) {
        *documentRegion = whole;
    }
    if (wholeDocument) {
        *wholeDocument = whole;
    }
    // Without a selection the whole-document regions are still filled, but selection is left
    // untouched and the call returns 0.
    if (!document->Selection()) {
        return 0;
    }
    if (selection) {
        *selection = *document->Selection();
    }
    return 1;
}

FX_EXPORT twobyte FX_SlotToInst(twobyte slot, utwobyte instrumentList, fourbyte version) {
    CheckVersion("FX_SlotToInst", version);
    const RecordStore* records = CurrentRecords();
    // Returns 0 both with no document and when no staff sits in the slot.
    return records ? StaffInSlot(*records, instrumentList, slot) : 0;
}

FX_EXPORT twobyte FX_InstToSlot(twobyte staff, utwobyte instrumentList, fourbyte version) {
    CheckVersion("FX_InstToSlot", version);
    const RecordStore* records = CurrentRecords();
    return records ? SlotOfStaff(*records, instrumentList, staff) : 0;
}

FX_EXPORT twobyte FX_GetMaxLayers(fourbyte version) {
    CheckVersion("FX_GetMaxLayers", version);
    return TheEngine().layers.MaxLayers();
}

FX_EXPORT tbool FX_GetShowLayer(twobyte layer, fourbyte version) {
    CheckVersion("FX_GetShowLayer", version);
    return TheEngine().layers.IsShown(layer);
}

// Returns 0 when no document is current.
FX_EXPORT TimeEdu32 FX_GetMeasureDuration(twobyte staff, twobyte measure, fourbyte version) {
    CheckVersion("FX_GetMeasureDuration", version);
    const Document* document = TheEngine().documents.Current();
    return document ? StaffMeasureDuration(document->Content(), staff, measure) : 0;
}
