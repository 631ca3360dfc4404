// Tuplets: where the tuplet stands, above or below the notes, on the stem side or the note side, and where
// the host itself puts it.
#include <algorithm>
#include <cstdint>

#include "FinPIEntryAnswers.h"
#include "FinPITuplet.h"

FinPINotePtr FinPITuplet::LaunchNote() const {
    const FinPIEntryPtr& first = EntryPtr();
    if (first.IsNull()) {
        return FinPINotePtr();
    }
    // Uses the bottom note when kUnderNotes is set and the top note otherwise. A null first entry
    // gives a null note pointer.
    return FinPINotePtr((flags & kUnderNotes) ? first.BottomNoteSlot() : first.TopNoteSlot(), first);
}

short FinPITuplet::LaunchNoteVPos() const {
    // Staff steps times 12, clamped to 16 bits.
    return Saturated(12L * LaunchNote().GetStaffPos(nullptr));
}

short FinPITuplet::VerticalOffsetDirection(Direction dir) const {
    return IsBeamSidePlacement() && Resolved(dir) == FinPIUtil::STEMDIR_DOWN ? -1 : 1;
}

long FinPITuplet::BaseVPos(Direction dir) const {
    long position = LaunchNoteVPos();
    if (!EntryPtr().IsNull()) {
        const bool under = (flags & kUnderNotes) != 0;
        // The stem side is above for stems up and below for stems down. Beam-side placement always
        // adds the stem-side offset.
        const bool stemSide =
            (!under && dir == FinPIUtil::STEMDIR_UP) || (under && dir == FinPIUtil::STEMDIR_DOWN);
        if (stemSide || IsBeamSidePlacement()) {
            position += StemSideOffset(dir);
        }
    }
    return position;
}

short FinPITuplet::StaffVPos(Direction dir) const {
    // The Round object lasts for the whole call, so every question inside it runs in one round.
    const FinPIEntryAnswers::Round round;
    dir = Resolved(dir);
    const long position = BaseVPos(dir);
    return Saturated(position + VerticalOffsetDirection(dir) * VerticalOffsets());
}

short FinPITuplet::NumberStaffVPos(Direction dir) const {
    // (slope + 1) / 2 truncates toward zero. For example, slope 5 adds 3 and slope -5 adds -2.
    return Saturated(StaffVPos(dir) + (slope + 1) / 2);
}

// Gives the end slot without searching: the cached slot, else the tuplet info's lastSlot, else -1.
short FinPITuplet::KnownEndSlot() const {
    if (m_endSlot >= 0) {
        return m_endSlot;
    }
    const FinPIEntryPtr& first = EntryPtr();
    const EXTUPLETINFO* info = first.GetTupletInfo(first.Slot(), Inci());
    return info ? info->lastSlot : -1;
}

tbool FinPITuplet::IsOver() const {
    const FinPIEntryAnswers::Round round;
    const FinPIEntryPtr& first = EntryPtr();
    const FinPITupletAnswers::Key key{first.Slot(), Inci(), static_cast<utwobyte>(flags & kOverBits)};
    FinPITupletAnswers::Placement placement;
    if (!first.IsNull() && first.EntryAnswers().Tuplets().Find(first, key, KnownEndSlot(), placement)) {
        // The last entry is found on the way, as working the answer out finds it.
        if (placement.usesEnd) {
            m_endSlot = placement.endSlot;
        }
    } else {
        // The era is read before the work, so Keep can refuse a placement if entries moved during
        // it.
        const std::uint64_t era = FinPIEntryAnswers::Era();
        placement = WorkOutPlacement();
        if (!first.IsNull()) {
            first.EntryAnswers().Tuplets().Keep(first, era, key, placement);
        }
    }
    // Only the vertical offsets are applied after the lookup. Moving them therefore never
    // invalidates a kept placement.
    return placement.Over(Saturated(placement.base + placement.factor * VerticalOffsets()));
}

FinPITupletAnswers::Placement FinPITuplet::WorkOutPlacement() const {
    const FinPIEntryPtr& first = EntryPtr();
    const Direction dir = FirstDirection();
    const Direction at = Resolved(dir);
    FinPITupletAnswers::Placement placement;
    placement.base = BaseVPos(at);
    placement.factor = VerticalOffsetDirection(at);
    // Manual placement, unless the one-beam option holds, reaches the launch note. The end is
    // marked as used when the option bit is set, because IsInOneBeam already needed it.
    if ((flags & kManualPlacement) && !((flags & kOneBeamOption) && IsInOneBeam())) {
        placement.reach = LaunchNoteVPos();
        placement.usesEnd = (flags & kOneBeamOption) != 0;
    } else {
        const long firstHead = 12L * first.NoteSideStaffPos(dir, nullptr);
        const long endHead = 12L * EndEntry().NoteSideStaffPos(FinPIUtil::STEMDIR_UNKNOWN, nullptr);
        // Otherwise the reach is the higher of the two heads for stems up and the lower otherwise.
        // The end is always used here.
        placement.reach =
            dir == FinPIUtil::STEMDIR_UP ? std::max(firstHead, endHead) : std::min(firstHead, endHead);
        placement.usesEnd = true;
    }
    // EndEntry or IsInOneBeam above has filled m_endSlot, so the kept slot is the one this answer
    // rests on.
    placement.endSlot = placement.usesEnd ? m_endSlot : -1;
    return placement;
}

tbool FinPITuplet::IsStemSide(Direction dir) const {
    if (EntryPtr().IsNull()) {
        return 0;
    }
    // Stems up: being over is the stem side. Stems down: being under is. An unknown direction
    // gives 0.
    switch (Resolved(dir)) {
        case FinPIUtil::STEMDIR_UP:
            return IsOver();
        case FinPIUtil::STEMDIR_DOWN:
            return !IsOver();
        case FinPIUtil::STEMDIR_UNKNOWN:
            break;
    }
    return 0;
}

tbool FinPITuplet::IsFinaleStemSide(Direction dir) const {
    if (EntryPtr().IsNull()) {
        return 0;
    }
    dir = Resolved(dir);
    // The host's reading comes from the signed offsets plus half the slope alone, not from the
    // notes.
    const long placed = VerticalOffsetDirection(dir) * VerticalOffsets() + slope / 2;
    switch (dir) {
        case FinPIUtil::STEMDIR_UP:
            return placed >= 0;
        case FinPIUtil::STEMDIR_DOWN:
            return placed < 0;
        case FinPIUtil::STEMDIR_UNKNOWN:
            break;
    }
    return 0;
}

// Returns 0 with kIgnoreFormatOffset set or when both readings agree. It returns 1 when the tuplet
// is on the stem side but the host reads otherwise, and -1 for the reverse.
short FinPITuplet::HasFormatOffsetDiscrepancy(Direction dir) const {
    if (flags & kIgnoreFormatOffset) {
        return 0;
    }
    const FinPIEntryAnswers::Round round;
    // Resolved once: each question below would otherwise ask for the first entry's direction again.
    dir = Resolved(dir);
    const bool stemSide = IsStemSide(dir);
    // Beam-side placement with stems down flags any tuplet that is not on the stem side.
    if (VerticalOffsetDirection(dir) < 0) {
        return stemSide ? 0 : 1;
    }
    const bool hostStemSide = IsFinaleStemSide(dir);
    if (stemSide && !hostStemSide) {
        return 1;
    }
    return hostStemSide && !stemSide ? -1 : 0;
}
