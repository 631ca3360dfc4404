/*
 * Gives the measure-attached records their shared behaviour. A record read from another document's
 * cache loads through that cache. Committing a record, or deleting it through DeleteMeasOther,
 * then sets or clears the kind's bit in one of the measure's flag words, depending on whether
 * instance 0 of the kind exists for the measure. Hooks that each kind must supply raise an
 * application error here.
 */
#include "FinPIMeasOther.h"

#include "FXBinding.h"
#include "FinPIDocSwitch.h"
#include "FinPIException.h"
#include "FinPIMeas.h"
#include "FinPIViriziCache.h"

namespace {

tbool NotImplemented(const char* function) {
    // The caller gets whatever Raise returns for the error.
    return Raise(FinPIAppError(function, "Not implemented for this MeasOther subclass."));
}

}  // namespace

bool FinPIMeasOther::FromOtherDocument() const {
    // A record with no cache always counts as from its own document.
    return m_cache && !m_cache->IsOfCurrentDocument();
}

tbool FinPIMeasOther::Load() {
    if (FromOtherDocument()) {
        EDataID target{};
        short hasTarget = 0;
        // The cache load starts with an empty target id and no target.
        return LoadFromCache(*m_cache, target, hasTarget);
    }
    return FinPIOther::Load();
}

tbool FinPIMeasOther::LoadNext() {
    if (!FinPIOther::LoadNext()) {
        return 0;
    }
    // The record is marked unloaded so that Load reads it again, through the cache when the source
    // is another document's.
    SetLoaded(0);
    return Load();
}

tbool FinPIMeasOther::Commit() {
    if (!FinPIOther::Commit()) {
        return 0;
    }
    // The flag is updated only after the record is written, and the flag's own commit gives the
    // result.
    return SetOrResetFlag();
}

tbool FinPIMeasOther::IsSameMeasOther(const FinPIMeasOther&, TimeEdu32) const {
    return NotImplemented(
        "virtual tbool FinPIMeasOther::IsSameMeasOther(const FinPIMeasOther&, TimeEdu32) const");
}

tbool FinPIMeasOther::CopyMeasOtherAttributes(const FinPIMeasOther&, TimeEdu32, tbool, tbool) {
    return NotImplemented(
        "virtual tbool FinPIMeasOther::CopyMeasOtherAttributes(const FinPIMeasOther&, TimeEdu32, tbool, "
        "tbool)");
}

TimeEdu32 FinPIMeasOther::EDUStartPos() const {
    // The error is raised and 0 is returned as the position.
    NotImplemented("virtual TimeEdu32 FinPIMeasOther::EDUStartPos() const");
    return 0;
}

tbool FinPIMeasOther::GetTargetRegion(const FinPIMeasOther&, TimeEdu32, FinPIRegionView&) const {
    return NotImplemented(
        "virtual tbool FinPIMeasOther::GetTargetRegion(const FinPIMeasOther&, TimeEdu32, FinPIRegion&) "
        "const");
}

CMPER FinPIMeasOther::InstNum() const {
    Raise(FinPIAppError("virtual CMPER FinPIMeasOther::InstNum() const",
                        "InstNum() not implemented for this MeasOther subclass."));
    return 0;
}

bool FinPIMeasOther::AnyRecordOfMeasure() {
    // The kind's document is switched to for the search; if that fails, no record counts as found.
    const FinPIDocSwitch here(DocumentID());
    if (!here.Reached()) {
        return false;
    }
    for (twobyte slot = 1;; ++slot) {
        const twobyte staff = SlotToInst(slot, 0);
        if (staff == 0) {
            return false;
        }
        // Instances run from 0 without gaps: the measure has records of the kind exactly when instance 0
        // exists, whichever instance this record addresses (a deleted one addresses none).
        const twobyte inci = Inci();
        // The id is built for instance 0 and the record's own instance is put back at once, so its
        // later loads and commits still address it.
        SetInci(0);
        EDataID id{};
        SetEDataID(id);
        SetInci(inci);
        SetEDataIDInst(static_cast<CMPER>(staff), id);
        ufourbyte size = 0;
        // A successful read at this id means a record of the kind exists for the measure, on this
        // staff for kinds kept per staff.
        if (FXBinding::LoadEData(Tag(), &id, nullptr, &size, static_cast<fourbyte>(LayoutVersion()))) {
            return true;
        }
        // A kind not kept per staff has a single id, so the first miss settles it.
        if (!IsInstSpecific()) {
            return false;
        }
    }
}

namespace {

// The measure's flag word that a flag field names; null for a field that names none.
template <class Meas, class Word>
Word* FlagWord(Meas& meas, FinPIMeasOther::MEAS_OTHER_FLAG_FIELD field) {
    switch (field) {
        case FinPIMeasOther::MEAS_FLAGS_AT_10:
            return &meas.flags2;
        case FinPIMeasOther::MEAS_FLAGS_AT_8:
            return &meas.flags1;
        case FinPIMeasOther::MEAS_FLAGS_AT_16:
            return &meas.flags3;
    }
    // A field outside the three named values gives null, which the callers treat as failure or as
    // having no items.
    return nullptr;
}

}  // namespace

tbool FinPIMeasOther::SetOrResetFlag() {
    // A kind without a flag bit has nothing to keep in step.
    if (m_flagMask == 0) {
        return 1;
    }
    // The search runs before the measure record is read, and that read must succeed for the flag
    // to be written. For example, mask 0x0400 with flags 0x0401 and no record left gives 0x0001.
    const bool any = AnyRecordOfMeasure();
    const FinPIDocSwitch here(DocumentID());
    FinPIMeas meas(MeasNum());
    if (!here.Reached() || !meas.IsLoaded()) {
        return 0;
    }
    utwobyte* word = FlagWord<FinPIMeas, utwobyte>(meas, m_flagField);
    if (!word) {
        return 0;
    }
    *word = static_cast<utwobyte>(any ? *word | m_flagMask : *word & ~m_flagMask);
    return meas.Commit();
}

tbool FinPIMeasOther::MeasHasThisOther(const FinPIMeas& meas) const {
    const utwobyte* word = FlagWord<const FinPIMeas, const utwobyte>(meas, m_flagField);
    // With mask 0 this is always 0, so ClearMeasOther and CopyMeasOther treat the measure as
    // having none of the kind.
    return word && (*word & m_flagMask) != 0 ? 1 : 0;
}

tbool FinPIMeasOther::DeleteMeasOther() {
    if (!Delete()) {
        return 0;
    }
    // The instance number is put back after the flag update, so ClearMeasOther reads the same
    // number again for the item the host moved down.
    const twobyte inci = Inci();
    SetInci(0);
    const tbool result = SetOrResetFlag();
    SetInci(inci);
    return result;
}

utwobyte FinPIMeasOther::EffectiveViriziDocID() const {
    return m_cache ? m_cache->DocumentID() : DocumentID();
}
