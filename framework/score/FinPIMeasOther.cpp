#include "FinPIMeasOther.h"

#include "FXBinding.h"
#include "FinPIDocSwitch.h"
#include "FinPIMeas.h"
#include "FinPIViriziCache.h"

tbool FinPIMeasOther::Commit() {
    if (!FinPIOther::Commit()) {
        return 0;
    }
    return SetOrResetFlag();
}

bool FinPIMeasOther::AnyRecordOfMeasure() {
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
        SetInci(0);
        EDataID id{};
        SetEDataID(id);
        SetInci(inci);
        SetEDataIDInst(static_cast<CMPER>(staff), id);
        ufourbyte size = 0;
        if (FXBinding::LoadEData(Tag(), &id, nullptr, &size, static_cast<fourbyte>(LayoutVersion()))) {
            return true;
        }
        if (!IsInstSpecific()) {
            return false;
        }
    }
}

tbool FinPIMeasOther::SetOrResetFlag() {
    if (m_flagMask == 0) {
        return 1;
    }
    const bool any = AnyRecordOfMeasure();
    const FinPIDocSwitch here(DocumentID());
    FinPIMeas meas(MeasNum());
    if (!here.Reached() || !meas.IsLoaded()) {
        return 0;
    }
    utwobyte* word = nullptr;
    switch (m_flagField) {
        case MEAS_FLAGS_AT_10:
            word = &meas.flags2;
            break;
        case MEAS_FLAGS_AT_8:
            word = &meas.flags1;
            break;
        case MEAS_FLAGS_AT_16:
            word = &meas.flags3;
            break;
    }
    if (!word) {
        return 0;
    }
    *word = static_cast<utwobyte>(any ? *word | m_flagMask : *word & ~m_flagMask);
    return meas.Commit();
}

utwobyte FinPIMeasOther::EffectiveViriziDocID() const {
    return m_cache ? m_cache->DocumentID() : DocumentID();
}
