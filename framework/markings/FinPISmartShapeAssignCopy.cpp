// A copied shape's start mark: the shape goes from this mark's entry to the entry that stands to it as the
// source shape's end entry stands to its start entry.
#include "FXBinding.h"
#include "FinPIException.h"
#include "FinPIRegion.h"
#include "FinPISmartShapeAssign.h"

namespace {

// A note entry that has notes: a shape's end names one of them.
bool HasNotes(const FinPIEntryPtr& entry) {
    return !entry.IsNull() && entry.IsNote() && entry.Entry()->noteCount > 0;
}

// The note of entry that stands for note noteID of source's entry; 0 stays 0 (the entry as a whole).
short EquivalentNote(const FinPIEntryPtr& entry, const FinPIEntryPtr& source, short noteID) {
    if (noteID == 0) {
        return 0;
    }
    const short equivalent = entry.EquivalentNoteID(source, noteID);
    return equivalent > 1 ? equivalent : short{1};
}

}  // namespace

tbool FinPISmartShapeAssign::CopyAttributes(const FinPIEntryDetail& other, tbool) {
    const auto* source = AsOwnKind<FinPISmartShapeAssign>(
        other, "virtual tbool FinPISmartShapeAssign::CopyAttributes(const FinPIEntryDetail&, tbool)");
    if (!source || !m_shape.CopyAttributes(source->m_shape)) {
        return 0;
    }
    if (IsLoaded()) {
        return 1;
    }
    const FinPIEntryPtr& entry = EntryPtr();
    if (!HasNotes(entry)) {
        return 0;
    }
    const FinPIRegionView* sourceRegion = source->EntryPtr().Region();
    if (!sourceRegion) {
        return Raise(FinPIAppError("FinPISmartShapeAssign::CopyAttributes", "Entry has no region pointer."));
    }
    const FinPISmartShape& from = source->m_shape;
    FinPIRegion target;
    if (!from.ShapeSpansRegion(target, *sourceRegion, 1) ||
        !target.ShiftRegionToStartAt(entry, entry.TGF()->instrumentList, 0)) {
        return 0;
    }
    const FinPIEntryPtr sourceLeft = from.LeftEntry();
    const FinPIEntryPtr sourceRight = from.RightEntry();
    if (sourceLeft.IsNull() || sourceRight.IsNull()) {
        return 0;
    }
    const int layer = sourceRight.Layer() + entry.Layer() - sourceLeft.Layer();
    if (layer < 0 || layer >= FXBinding::GetMaxLayers()) {
        return 0;
    }
    target.MoveFirstMeas(target.Start().slot);
    const FinPIEntryPtr end = target.EntryAt(from.Dura(), sourceRight.GraceEllDur(),
                                             static_cast<twobyte>(layer), sourceRight.IsVoice2(), 1);
    if (!HasNotes(end)) {
        return 0;
    }
    m_shape.SetLeftEndpoint(entry.Inst(), entry.Meas(), entry.EntryNumber(),
                            EquivalentNote(entry, sourceLeft, from.leftNoteID));
    m_shape.SetRightEndpoint(end.Inst(), end.Meas(), end.EntryNumber(),
                             EquivalentNote(end, sourceRight, from.rightNoteID));
    return 1;
}
