/*
 * Keeps one variable-length array of 16-bit staff entries. The array's tag comes from its type and
 * the host version word. Count and Inst read the raw entries. SlotList turns positive staff
 * numbers into slots counted from the start of m_region, or into slots of the current view when
 * there is no region, and SlotList2InstList turns slots back into staves. Converted runs those two
 * in turn to carry another document's entries over by position, and both CopyAttributes and IsSame
 * compare or copy through Converted. Zero entries fill unused room, and negative entries pass
 * through every conversion unchanged.
 */
#include "FinPIScoreExprStaffListData.h"

#include <algorithm>
#include <cstring>

#include "FXBinding.h"
#include "FinPIDocSwitch.h"
#include "FinPIException.h"
#include "FinPIHostVersion.h"
#include "FinPIRegion.h"

namespace {

constexpr utwobyte kListHostWord = 0x0E00;
constexpr short kPerRecord = 6;

}  // namespace

EXTAG FinPIScoreExprStaffListData::ExTagForTypeForVersion(utwobyte type, utwobyte hostWord) {
    // Old means a host word below 0x0E00. Types 4 and 8 get a tag only on such hosts, and any
    // other type gets 0, which TakesPart reports as not taking part; for example, type 2 on host
    // word 0x0D00 gets the old tag.
    const bool old = hostWord < kListHostWord;
    switch (type) {
        case 1:
            return old ? 'otDC' : 'otCs';
        case 2:
            return old ? 'otdc' : 'otCp';
        case 4:
            return old ? 'otIO' : 0;
        case 8:
            return old ? 'otio' : 0;
        default:
            return 0;
    }
}

FinPIScoreExprStaffListData::FinPIScoreExprStaffListData(utwobyte type, CMPER list,
                                                         const FinPIRegionView* region)
    : FinPIViriziVarArrayTemplate(ExTagForTypeForVersion(type, FinPIHostVersion::Word()), list, 0, 0,
                                  kVersion),
      m_type(type),
      m_region(region) {
    Init(0);
}

short FinPIScoreExprStaffListData::Count() const {
    // The byte size is halved to give the entry count, so a 12-byte array holds 6 entries; with no
    // storage the count is 0.
    return Ptr() ? static_cast<short>(Size() / sizeof(twobyte)) : 0;
}

twobyte FinPIScoreExprStaffListData::Inst(short index) const {
    if (index < 0 || index >= Count()) {
        return 0;
    }
    twobyte entry = 0;
    // Copying the bytes reads the entry without needing the buffer to be aligned for twobyte.
    std::memcpy(&entry, static_cast<const char*>(Ptr()) + index * sizeof entry, sizeof entry);
    return entry;
}

tbool FinPIScoreExprStaffListData::IsInstInList(twobyte staff, const FinPIRegionView* region) const {
    const FinPIDocSwitch here(DocumentID());
    // This is null for a null region or one that is not a FinPIRegion, and then negative entries
    // never match.
    const auto* whole = dynamic_cast<const FinPIRegion*>(region);
    for (short index = 0; index < Count(); ++index) {
        const twobyte entry = Inst(index);
        // Staff 0 never matches, because 0 is only the fill value.
        if (entry == staff && staff != 0) {
            return 1;
        }
        // A negative entry is a top or bottom placeholder and is tested only for a positive staff;
        // the cast turns -1 into 0xFFFF.
        if (entry < 0 && staff >= 1 && whole &&
            whole->DoesInstMatchTopBotPlaceHolder(staff, static_cast<utwobyte>(entry))) {
            return 1;
        }
    }
    return 0;
}

void FinPIScoreExprStaffListData::SlotList(FinPITwobyteList& list) const {
    list.clear();
    // Fewer than 2 bytes hold no whole entry, so the list stays empty.
    if (Size() < 2) {
        return;
    }
    const FinPIDocSwitch here(DocumentID());
    for (short index = 0; index < Count(); ++index) {
        twobyte entry = Inst(index);
        // Only positive staff numbers are mapped, and 0 and negative placeholders are copied
        // unchanged.
        if (entry > 0) {
            if (m_region) {
                const twobyte slot = m_region->Inst2Slot(entry);
                const EREGION& points = m_region->Region();
                // The slot becomes 1-based from the region's start slot. With region slots 3..7, a
                // staff at slot 5 gives 3, while a slot outside 3..7, or slot 0, gives 0.
                entry = slot >= points.start.slot && slot <= points.end.slot && slot > 0
                            ? static_cast<twobyte>(slot - points.start.slot + 1)
                            : 0;
            } else {
                entry = FXBinding::InstToSlot(entry, 0);
            }
        }
        list.push_back(entry);
    }
}

short FinPIScoreExprStaffListData::SlotList2InstList(FinPITwobyteList& list, short count) const {
    if (count < 1) {
        return 0;
    }
    const FinPIDocSwitch here(DocumentID());
    short nonZero = 0;
    // The loop stops at count or at the list's end, whichever comes first.
    for (short index = 0; index < count && index < static_cast<short>(list.size()); ++index) {
        twobyte& entry = list[static_cast<std::size_t>(index)];
        if (entry > 0) {
            entry = m_region ? m_region->Slot2Inst(entry) : FXBinding::SlotToInst(entry, 0);
        }
        if (entry != 0) {
            ++nonZero;
        }
    }
    // The count of non-zero entries, placeholders included, is rounded up to whole records of six:
    // 7 gives 12, 6 gives 6 and 0 gives 0.
    return static_cast<short>((nonZero + kPerRecord - 1) / kPerRecord * kPerRecord);
}

FinPITwobyteList FinPIScoreExprStaffListData::Converted(const FinPIScoreExprStaffListData& source) const {
    FinPITwobyteList entries;
    // Across documents, each staff becomes a slot of the source's region and then a staff of this
    // array's region, so the i-th staff maps to the i-th staff.
    if (source.DocumentID() != DocumentID()) {
        source.SlotList(entries);
        SlotList2InstList(entries, static_cast<short>(entries.size()));
    } else {
        for (short index = 0; index < source.Count(); ++index) {
            entries.push_back(source.Inst(index));
        }
    }
    // Every 0 is dropped here, including staves whose slot fell outside a region.
    std::erase(entries, 0);
    return entries;
}

tbool FinPIScoreExprStaffListData::CopyAttributes(const FinPIViriziData& source) {
    const auto* that = dynamic_cast<const FinPIScoreExprStaffListData*>(&source);
    if (!that) {
        return Raise(FinPIAppError("FinPIScoreExprStaffListData::CopyAttributes", "Invalid input type."));
    }
    const FinPITwobyteList entries = Converted(*that);
    // In the same document, the source's full length is kept, so the zeros Converted dropped
    // return as fill at the end: {3,0,5} becomes {3,5,0}.
    const short count =
        that->DocumentID() != DocumentID() ? static_cast<short>(entries.size()) : that->Count();
    // An empty result frees the array's storage instead of allocating zero bytes.
    if (count == 0) {
        DeallocPtr();
        return 1;
    }
    if (!SetArrayAllocation(static_cast<ufourbyte>(count) * sizeof(twobyte))) {
        return 0;
    }
    // The buffer is zero-filled first so that any room past the copied entries reads as 0.
    std::memset(Ptr(), 0, Size());
    std::memcpy(Ptr(), entries.data(), std::min<std::size_t>(entries.size() * sizeof(twobyte), Size()));
    return 1;
}

tbool FinPIScoreExprStaffListData::IsSame(const FinPIViriziData& other, FinPIViriziCache&) const {
    const auto* that = dynamic_cast<const FinPIScoreExprStaffListData*>(&other);
    if (!that) {
        return Raise(FinPIAppError("FinPIScoreExprStaffListData::IsSame", "Invalid input type."));
    }
    FinPITwobyteList mine;
    // Only non-zero entries are compared, and their order is ignored: {2,3} and {3,2} count as the
    // same.
    for (short index = 0; index < Count(); ++index) {
        if (Inst(index) != 0) {
            mine.push_back(Inst(index));
        }
    }
    const FinPITwobyteList theirs = Converted(*that);
    if (mine.size() != theirs.size()) {
        return 0;
    }
    return std::all_of(
               theirs.begin(), theirs.end(),
               [&mine](twobyte entry) { return std::find(mine.begin(), mine.end(), entry) != mine.end(); })
               ? 1
               : 0;
}
