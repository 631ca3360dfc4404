// Writing and removing clef changes, converting the measure's clef between the frame holder's single clef
// and a clef list as changes inside the measure come and go.
#include "FinPIClefChange.h"
#include "FinPIException.h"
#include "FinPIGfhold.h"
#include "FinPIHostAnswers.h"

namespace {

constexpr long kEndOfMeasure = 0x7FFFFFFF;

tbool CommitError(const char* message) {
    return Raise(FinPIAppError("FinPIClefChange::Commit", message));
}

tbool DeleteError(const char* message) {
    return Raise(FinPIAppError("FinPIClefChange::Delete", message));
}

}  // namespace

short FinPIClefChange::EffectiveInciAt(long globalPosition) const {
    FinPIClefChange effective(m_staff, m_measure, 0);
    return effective.LoadEffectiveAt(Global2StaffEDU(globalPosition)) ? effective.Inci() : short{-1};
}

tbool FinPIClefChange::ConvertToList(FinPIGfhold& holder, long globalPosition) {
    FinPIClefChange first(m_staff, m_measure, 0);
    if (!first.LoadEffectiveAt(Global2StaffEDU(globalPosition))) {
        return CommitError("Unable to load effective first clef.");
    }
    // The holder's clef becomes instance 0 of a list under a fresh record number.
    first.SetLoaded(0);
    if (!first.Create()) {
        return CommitError("Unable to create first clef.");
    }
    SetCmper1(first.Cmper1());
    holder.SetClef(static_cast<twobyte>(first.Cmper1()));
    holder.clefPercent = percent;
    holder.SetFlag(FX_GFHOLD_CLEF_LIST);
    if (!holder.Commit()) {
        return CommitError("Unable to commit gfHold.");
    }
    m_holderClef = 0xFFFF;
    m_holderFlags = 0;
    m_holderPercent = 0;
    return 1;
}

tbool FinPIClefChange::Commit() {
    // The clef in force changes from this measure on, in this staff only.
    const FinPIHostAnswers::StaffRecordWrites ofThisStaff(DocumentID(), static_cast<twobyte>(m_staff),
                                                          static_cast<twobyte>(m_measure));
    bool isNew = Inci() == kNewInci;
    const bool hadList = HasList();
    if (hadList && position == 0 && isNew) {
        // A new clef at the start of a listed measure replaces the list's first clef.
        SetInci(0);
        SetLoaded(1);
        isNew = false;
    }
    if (!hadList) {
        FinPIGfhold holder(m_staff, m_measure, 0);
        if (!holder.Load()) {
            FinPIGfhold effective(m_staff, m_measure, 0);
            LoadEffectiveGfhold(effective);  // always finds one
            twobyte lastPercent = 0;
            const twobyte lastClef = effective.LastClef(nullptr, nullptr, &lastPercent);
            if (position == 0 && lastClef == clefIndex) {
                return 1;
            }
            holder = FinPIGfhold(m_staff, m_measure, 0);
            holder.SetClef(lastClef);
            holder.clefPercent = lastPercent;
        }
        if (holder.Flag() & FX_GFHOLD_CLEF_LIST) {
            return CommitError("Clef is already a list, but we didn't know about it.");
        }
        if (position <= 0) {
            // A holder that already gives the clef is not written again.
            if (holder.IsLoaded() && !holder.IsEmpty() && holder.Clef() == clefIndex &&
                holder.ClefPercent() == percent) {
                return 1;
            }
            holder.SetClef(clefIndex);
            holder.clefPercent = percent;
            return holder.Commit();
        }
        if (!ConvertToList(holder, position)) {
            return 0;
        }
    }
    if (hadList && !isNew) {
        return FinPIMeasOtherTemplate::Commit();
    }
    // A new change goes into the list right after the change in force at its position.
    const short before = EffectiveInciAt(position);
    if (before < 0) {
        return 0;
    }
    SetInci(static_cast<twobyte>(before + 1));
    SetLoaded(0);
    return Create();
}

tbool FinPIClefChange::Delete() {
    const FinPIHostAnswers::StaffRecordWrites ofThisStaff(DocumentID(), static_cast<twobyte>(m_staff),
                                                          static_cast<twobyte>(m_measure));
    if (HasList() && (Inci() != 0 || position != 0)) {
        return DeleteMidMeasure();
    }
    return DeleteFirst();
}

tbool FinPIClefChange::DeleteMidMeasure() {
    const twobyte deleted = Inci();
    if (!FinPIMeasOtherTemplate::Delete()) {
        return 0;
    }
    FinPIClefChange second(m_staff, m_measure, 1);
    if (deleted != 1 || second.Load()) {
        return 1;
    }
    return FoldList();
}

// The list keeps only its first clef: the frame holder takes that clef back and the list goes, so the
// measure reads as it did before its first change inside it.
tbool FinPIClefChange::FoldList() {
    FinPIClefChange first(m_staff, m_measure, 0);
    if (!first.Load()) {
        return DeleteError("Unable to load first clef.");
    }
    FinPIGfhold holder(m_staff, m_measure, 0);
    if (!holder.Load()) {
        return DeleteError("Unable to load gfHold.");
    }
    holder.SetClef(first.clefIndex);
    holder.clefPercent = first.percent;
    holder.ClearFlag(FX_GFHOLD_CLEF_LIST);
    if (!holder.Commit()) {
        return DeleteError("Unable to commit gfHold.");
    }
    if (!first.FinPIMeasOtherTemplate::Delete()) {
        return DeleteError("Unable to delete first clef.");
    }
    Init(kNewInci);
    return 1;
}

tbool FinPIClefChange::DeleteFirst() {
    if (m_measure <= 1) {
        return 1;
    }
    FinPIClefChange previous(m_staff, static_cast<utwobyte>(m_measure - 1), 0);
    if (!previous.LoadEffectiveAt(kEndOfMeasure)) {
        return 0;
    }
    if (HasList()) {
        clefIndex = previous.clefIndex;
        return Commit();
    }
    FinPIGfhold holder(m_staff, m_measure, 0);
    if (!holder.Load()) {
        return 0;
    }
    holder.SetClef(previous.clefIndex);
    holder.ClearClefPercent();
    return holder.Commit();
}
