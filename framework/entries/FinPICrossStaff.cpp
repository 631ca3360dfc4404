#include "FinPICrossStaff.h"

#include "FinPIDocSwitch.h"

twobyte FinPICrossStaff::SameInstrument(const FinPICrossStaff& source) const {
    int distance = 0;
    {
        const FinPIDoc sourceDoc(source.EntryPtr().ID());
        const FinPIDocSwitch there(sourceDoc.ID());
        distance = sourceDoc.InstToSlot(source.staff, 0) - sourceDoc.InstToSlot(source.EntryPtr().Inst(), 0);
    }
    const FinPIDoc doc(EntryPtr().ID());
    const FinPIDocSwitch here(doc.ID());
    return doc.SlotToInst(static_cast<twobyte>(doc.InstToSlot(EntryPtr().Inst(), 0) + distance), 0);
}

tbool FinPICrossStaff::CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) {
    const auto* source = AsOwnKind<FinPICrossStaff>(
        other, "virtual tbool FinPICrossStaff::CopyAttributes(const FinPIEntryDetail&, tbool)");
    if (!source) {
        return 0;
    }
    const twobyte target = SameInstrument(*source);
    // A note cannot be moved onto a staff that does not exist: the copy fails instead of writing a record
    // that names no staff.
    if (target == 0) {
        return 0;
    }
    FinPINoteDetail::CopyAttributes(other, keepIdentity);
    staff = target;
    return 1;
}
