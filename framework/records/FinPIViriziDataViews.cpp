// Records in the score and in linked parts. A document shows its score (part 0) or one of its linked parts,
// and the host reads and writes records through the part made current. Records that the host shows per
// view carry a hide flag (IsVisible, SetHide, SetShow); for all others these operations are a plain Commit.
#include "FXBinding.h"
#include "FXRecords.h"
#include "FinPIDocSwitch.h"
#include "FinPIViriziData.h"

namespace {

constexpr twobyte kScore = 0;

// Makes a part the view of the current document's record calls, and the part that was current before
// current again when it ends.
class PartSwitch {
public:
    explicit PartSwitch(twobyte part)
        : m_previous(FXBinding::GetCurrentPartID()), m_switched(part != m_previous) {
        if (m_switched) {
            FXBinding::SetCurrentPartID(part);
        }
    }
    ~PartSwitch() {
        if (m_switched) {
            FXBinding::SetCurrentPartID(m_previous);
        }
    }
    PartSwitch(const PartSwitch&) = delete;
    PartSwitch& operator=(const PartSwitch&) = delete;

private:
    twobyte m_previous;
    bool m_switched;
};

// The linked part after part in the host's list, or in the part definitions for a host that does not
// tell; -1 after the last one, and also when the host's list wraps round to a lower id.
twobyte NextPart(twobyte part) {
    twobyte next = FXBinding::GetNextPartID(part);
    if (next < 0) {
        EDataID id{};
        id.other.cmper1 = static_cast<CMPER>(part);
        id.other.inci = 0;
        EDTPartDefinition definition{};
        if (!FXBinding::NextEData(EDTPartDefinition_TAG, &id, &definition, sizeof definition,
                                  EDTPartDefinition_VERSION) ||
            id.other.cmper1 > 0x7FFF) {
            return -1;
        }
        next = static_cast<twobyte>(id.other.cmper1);
    }
    return next > part ? next : -1;
}

// Ids below 1 are the score (a host without parts answers -1).
bool IsPartShown() {
    return FXBinding::GetCurrentPartID() > kScore;
}

}  // namespace

tbool FinPIViriziData::LoadInScore() {
    const PartSwitch score(kScore);
    return Load();
}

tbool FinPIViriziData::CommitInScore() {
    const FinPIDocSwitch here(DocumentID());
    if (!here.Reached()) {
        return 0;
    }
    const PartSwitch score(kScore);
    return Commit();
}

tbool FinPIViriziData::CommitVisibleInScoreOnly() {
    const FinPIDocSwitch here(DocumentID());
    if (!here.Reached() || !Commit()) {
        return 0;
    }
    if (!IsPartShown() && IsVisible()) {
        MakeVisibleInScoreOnly();
    }
    return 1;
}

tbool FinPIViriziData::MakeVisibleInScoreOnly() {
    const FinPIDocSwitch here(DocumentID());
    if (!here.Reached()) {
        return 0;
    }
    const twobyte remembered = FXBinding::GetCurrentPartID();
    tbool hidden = 1;
    for (twobyte part = NextPart(kScore); part > kScore; part = NextPart(part)) {
        FXBinding::SetCurrentPartID(part);
        SetHide();
        hidden = Commit() && hidden;
    }
    FXBinding::SetCurrentPartID(remembered);
    if (remembered == kScore) {
        SetShow();
    }
    return hidden;
}

tbool FinPIViriziData::CommitVisibleInCurrentPartOnly() {
    const FinPIDocSwitch here(DocumentID());
    if (!here.Reached() || (IsVisible() && !MakeVisibleInCurrentPartOnly())) {
        return 0;
    }
    return Commit();
}

tbool FinPIViriziData::MakeVisibleInCurrentPartOnly() {
    const FinPIDocSwitch here(DocumentID());
    if (!here.Reached()) {
        return 0;
    }
    if (IsNew() && IsPartShown()) {
        SetHide();
        const tbool committed = CommitInScore();
        SetShow();
        return committed;
    }
    SetShow();
    return 1;
}

tbool FinPIViriziData::CommitVisibleInCurrPartOrScoreOnly() {
    const FinPIDocSwitch here(DocumentID());
    if (!here.Reached()) {
        return 0;
    }
    return IsPartShown() ? CommitVisibleInCurrentPartOnly() : CommitVisibleInScoreOnly();
}
