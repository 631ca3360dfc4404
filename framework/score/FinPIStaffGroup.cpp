// The group record with its two name texts: loading, walking a list, writing, deleting and copying.
#include "FinPIStaffGroup.h"

#include <algorithm>
#include <cstring>

#include "FXBinding.h"
#include "FinPIException.h"
#include "FinPIStaffDependents.h"

namespace {

// Nothing is deleted when the group names no text or the text was never loaded, and the number is
// then left as it is. When deletion fails the number is kept, so the group still names the stored
// text.
tbool DeleteName(FinPIText& text, twobyte& number) {
    if (number == 0 || !text.IsLoaded()) {
        return 1;
    }
    if (!text.Delete()) {
        return 0;
    }
    number = 0;
    return 1;
}

}  // namespace

// A linear scan over every entry of staves.
tbool FinPIMultiStaffInstGroup::ListsStaff(twobyte staff) const {
    for (const twobyte listed : staves) {
        if (listed == staff) {
            return 1;
        }
    }
    return 0;
}

// The walk starts at the record after the current one, so the current record is never tested.
tbool FinPIMultiStaffInstGroup::LoadForInst(twobyte staff) {
    while (LoadNext()) {
        if (ListsStaff(staff)) {
            return 1;
        }
    }
    return 0;
}

// The instrument list (first number) starts at 0 and the group is the second number; both names
// start unnumbered in the block-text tag.
FinPIStaffGroup::FinPIStaffGroup(CMPER group)
    : FinPIDetailTemplate(0, group, 0),
      m_fullName(FinPIRawText::kBlockTextTag, 0, 0),
      m_abrvName(FinPIRawText::kBlockTextTag, 0, 0) {}

// Also clears the slots, so they never describe a previous group after re-initialisation.
void FinPIStaffGroup::Init(short) {
    FinPIDetailTemplate::Init(0);
    m_fullName.Init(0);
    m_abrvName.Init(0);
    m_firstSlot = 0;
    m_lastSlot = 0;
}

void FinPIStaffGroup::InitNew(short) {
    // The group number is set before Init so that the reset starts from the new-record number.
    SetCmper2(kNewCmper);
    Init(0);
}

void FinPIStaffGroup::GetSlots() {
    // Both slots are looked up in the group's own instrument list, Cmper1.
    m_firstSlot = FXBinding::InstToSlot(startStaff, Cmper1());
    m_lastSlot = FXBinding::InstToSlot(endStaff, Cmper1());
}

tbool FinPIStaffGroup::LoadNames() {
    // Both names are attempted even if the first one fails, and the result is true only when both
    // load.
    const tbool full = FinPIStaffDependents::LoadName(m_fullName, fullNameText);
    const tbool abrv = FinPIStaffDependents::LoadName(m_abrvName, abbrNameText);
    return full && abrv;
}

tbool FinPIStaffGroup::OnLoadSuccessful() {
    GetSlots();
    return LoadNames();
}

tbool FinPIStaffGroup::Load() {
    // Slots and names are derived only after the record itself has loaded.
    return FinPIDetailTemplate::Load() && OnLoadSuccessful();
}

tbool FinPIStaffGroup::LoadNext() {
    // The list is remembered because the underlying LoadNext can move past the end of this list
    // into another one.
    const CMPER list = Cmper1();
    if (!FinPIDetailTemplate::LoadNext()) {
        return 0;
    }
    // When the next record belongs to a different list, the object is reset to a new group of the
    // original list and the call reports no more groups.
    if (Cmper1() != list) {
        SetCmper1(list);
        InitNew(0);
        return 0;
    }
    return OnLoadSuccessful();
}

tbool FinPIStaffGroup::SaveOneName(FinPIText& text, twobyte& id) {
    return FinPIStaffDependents::SaveName(text, id);
}

tbool FinPIStaffGroup::SaveNames() {
    // The abbreviated name is not saved when the full name fails.
    return SaveOneName(m_fullName, fullNameText) && SaveOneName(m_abrvName, abbrNameText);
}

tbool FinPIStaffGroup::Commit() {
    return SaveNames() && FinPIDetailTemplate::Commit();
}

tbool FinPIStaffGroup::Create() {
    // The slots are recomputed whether or not the creation succeeded.
    const tbool created = FinPIDetailTemplate::Create();
    GetSlots();
    return created;
}

tbool FinPIStaffGroup::DeleteNames() {
    return DeleteName(m_fullName, fullNameText) && DeleteName(m_abrvName, abbrNameText);
}

tbool FinPIStaffGroup::Delete() {
    // The names go first, so a group whose name could not be deleted is not deleted either.
    return DeleteNames() && FinPIDetailTemplate::Delete();
}

tbool FinPIStaffGroup::CopyButSaveIDs(const void* data, long size) {
    const twobyte full = fullNameText;
    const twobyte abrv = abbrNameText;
    auto& record = static_cast<EDTGroupSpec&>(*this);
    // The record is cleared first, so data shorter than the record leaves the rest zero. For
    // example, 10 bytes of data fill the first 10 bytes and zero the rest.
    record = EDTGroupSpec{};
    if (data && size > 0) {
        std::memcpy(&record, data, static_cast<std::size_t>(std::min<long>(size, sizeof record)));
    }
    fullNameText = full;
    abbrNameText = abrv;
    return 1;
}

void FinPIStaffGroup::InitForPutSerialized() {
    // With null data the record ends up all zero except for the two name numbers.
    CopyButSaveIDs(nullptr, sizeof(EDTGroupSpec));
}

tbool FinPIStaffGroup::CopyAttributes(const FinPIViriziData& other) {
    const auto* group = dynamic_cast<const FinPIStaffGroup*>(&other);
    if (!group) {
        return Raise(FinPIAppError("virtual tbool FinPIStaffGroup::CopyAttributes(const FinPIViriziData&)",
                                   "dynamic_cast failed."));
    }
    // The fit runs before anything is copied, so a failed fit leaves this group unchanged.
    if (!FitIntoIUList(group->startStaff, group->endStaff, group->Cmper1())) {
        return 0;
    }
    // These are read after the fit, so the staves kept are the ones FitIntoIUList chose rather
    // than the other group's.
    const twobyte start = startStaff;
    const twobyte end = endStaff;
    const twobyte full = fullNameText;
    const twobyte abrv = abbrNameText;
    // The name contents are copied into this group's own texts, while the text numbers saved above
    // stay with this group.
    m_fullName.CopyAttributes(group->m_fullName);
    m_abrvName.CopyAttributes(group->m_abrvName);
    static_cast<EDTGroupSpec&>(*this) = static_cast<const EDTGroupSpec&>(*group);
    fullNameText = full;
    abbrNameText = abrv;
    startStaff = start;
    endStaff = end;
    return 1;
}

void FinPIStaffGroup::SetAbrvNamePos(twobyte h, twobyte v, utwobyte justification, utwobyte alignment,
                                     twobyte expand) {
    xPosition = h;
    yPosition = v;
    // The low three bits of justification land in bits 3 to 5; for example, 9 & 7 is 1, which
    // becomes 0x08. The bits are ORed in, so justification bits that were already set stay set.
    flags = static_cast<utwobyte>(flags | ((justification & 7) << 3) | kAbrvNamePositioned);
    // The low two bits of alignment are ORed into bits 2 and 3 of flags2, so existing alignment
    // bits likewise stay set.
    flags2 = static_cast<utwobyte>(flags2 | ((alignment & 3) << 2));
    flags2 = static_cast<utwobyte>(expand ? flags2 | kAbrvNameExpand : flags2 & ~kAbrvNameExpand);
}
