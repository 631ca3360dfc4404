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

// A part exists when its part definition record does.
bool PartExists(twobyte part) {
    EDataID id{};
    id.other.cmper1 = static_cast<CMPER>(part);
    ufourbyte size = 0;
    return FXBinding::LoadEData(EDTPartDefinition_TAG, &id, nullptr, &size, EDTPartDefinition_VERSION) != 0;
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
    for (int part = 1; part <= 0x7FFF && PartExists(static_cast<twobyte>(part)); ++part) {
        FXBinding::SetCurrentPartID(static_cast<twobyte>(part));
        SetHide();
        Commit();
    }
    FXBinding::SetCurrentPartID(remembered);
    if (remembered == kScore) {
        SetShow();
    }
    return 1;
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
