// Tuplets: the record's life cycle, comparison and copy, and the helpers the other concerns share.
#include "FinPITuplet.h"

#include <limits>

#include "FinPIHostVersion.h"

namespace {

// The last host version word whose tuplet records hold the end slot in +8.
constexpr utwobyte kLastEndSlotVersionWord = 0x0900;
// From this host version word the enhanced-tuplet flag has a meaning.
constexpr utwobyte kEnhancedVersionWord = 0x0901;

}  // namespace

FinPITuplet::FinPITuplet(const FinPIEntryPtr& entry, short inci) : FinPIEntDetTemplate(entry, inci) {}

bool FinPITuplet::KeepsEndSlotInRecord() {
    return FinPIHostVersion::Word() <= kLastEndSlotVersionWord;
}

short FinPITuplet::Saturated(long value) {
    constexpr long kLow = std::numeric_limits<short>::min();
    constexpr long kHigh = std::numeric_limits<short>::max();
    return static_cast<short>(value < kLow ? kLow : value > kHigh ? kHigh : value);
}

FinPITuplet::Direction FinPITuplet::FirstDirection() const {
    return EntryPtr().StemDirection(1);
}

FinPITuplet::Direction FinPITuplet::Resolved(Direction dir) const {
    return dir == FinPIUtil::STEMDIR_UNKNOWN ? FirstDirection() : dir;
}

bool FinPITuplet::IsBeamSidePlacement() const {
    return (flags & kPlacementMode) == kBeamSidePlacement && EntryPtr().IsInBeam();
}

tbool FinPITuplet::Load() {
    if (IsLoaded()) {
        return 1;
    }
    if (!FinPIEntryDetail::Load()) {
        return 0;
    }
    if (KeepsEndSlotInRecord()) {
        m_endSlot = static_cast<short>(endSlotOrFlags);
        endSlotOrFlags = 0;
    }
    return 1;
}

tbool FinPITuplet::Commit(FinPIEntryPtr& entry) {
    if (!KeepsEndSlotInRecord() || EntryPtr().IsNull()) {
        return FinPIEntryDetail::Commit(entry);
    }
    if (!IsLoaded()) {
        // A new record is created with +8 = 0, which says nothing about the end: the slot the object knows
        // stays, so a 0 read back by the create is not taken for the first slot.
        const short endSlot = m_endSlot;
        endSlotOrFlags = 0;
        const tbool created = FinPIEntryDetail::Commit(entry);
        m_endSlot = endSlot;
        endSlotOrFlags = 0;
        return created;
    }
    endSlotOrFlags = static_cast<utwobyte>(m_endSlot);
    const tbool saved = FinPIEntryDetail::Commit(entry);
    // A failed save leaves the record as it was given to the host, end slot included.
    if (saved && IsLoaded()) {
        m_endSlot = static_cast<short>(endSlotOrFlags);
        endSlotOrFlags = 0;
    }
    return saved;
}

tbool FinPITuplet::IsEmpty() const {
    return count == 0 || duration == 0;
}

tbool FinPITuplet::IsSame(const FinPIEntryDetail& other) const {
    const auto* tuplet =
        AsOwnKind<FinPITuplet>(other, "virtual tbool FinPITuplet::IsSame(const FinPIEntryDetail&) const");
    if (!tuplet) {
        return 0;
    }
    return Span(count, duration) == Span(tuplet->count, tuplet->duration) &&
           Span(refCount, refDuration) == Span(tuplet->refCount, tuplet->refDuration);
}

tbool FinPITuplet::CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) {
    const auto* tuplet = AsOwnKind<FinPITuplet>(
        other, "virtual tbool FinPITuplet::CopyAttributes(const FinPIEntryDetail&, tbool)");
    if (!tuplet) {
        return 0;
    }
    const EDTTuplet2005 own = *this;
    static_cast<EDTTuplet2005&>(*this) = static_cast<const EDTTuplet2005&>(*tuplet);
    if (keepIdentity) {
        count = own.count;
        duration = own.duration;
        refCount = own.refCount;
        refDuration = own.refDuration;
    }
    return 1;
}

tbool FinPITuplet::IsEnhanced() const {
    return FinPIHostVersion::Word() >= kEnhancedVersionWord && (flags & kEnhanced) != 0;
}
