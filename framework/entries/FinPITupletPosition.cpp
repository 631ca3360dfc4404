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
    return FinPINotePtr((flags & kUnderNotes) ? first.BottomNoteSlot() : first.TopNoteSlot(), first);
}

short FinPITuplet::LaunchNoteVPos() const {
    return Saturated(12L * LaunchNote().GetStaffPos(nullptr));
}

short FinPITuplet::VerticalOffsetDirection(Direction dir) const {
    return IsBeamSidePlacement() && Resolved(dir) == FinPIUtil::STEMDIR_DOWN ? -1 : 1;
}

short FinPITuplet::StaffVPos(Direction dir) const {
    const FinPIEntryAnswers::Round round;
    dir = Resolved(dir);
    long position = LaunchNoteVPos();
    if (!EntryPtr().IsNull()) {
        const bool under = (flags & kUnderNotes) != 0;
        const bool stemSide =
            (!under && dir == FinPIUtil::STEMDIR_UP) || (under && dir == FinPIUtil::STEMDIR_DOWN);
        if (stemSide || IsBeamSidePlacement()) {
            position += StemSideOffset(dir);
        }
    }
    return Saturated(position + VerticalOffsetDirection(dir) * VerticalOffsets());
}

short FinPITuplet::NumberStaffVPos(Direction dir) const {
    return Saturated(StaffVPos(dir) + (slope + 1) / 2);
}

tbool FinPITuplet::IsOver() const {
    const FinPIEntryAnswers::Round round;
    const FinPIEntryPtr& first = EntryPtr();
    bool over = false;
    const auto bits = static_cast<utwobyte>(flags & kOverBits);
    if (m_answers.FindOver(first, {bits, offsets[kTupletV], offsets[kBracketV], m_endSlot}, over)) {
        return over;
    }
    const std::uint64_t era = FinPIEntryAnswers::Era();
    over = WorkOutIsOver();
    // The end slot is found on the way when not known yet.
    m_answers.KeepOver(first, era, {bits, offsets[kTupletV], offsets[kBracketV], m_endSlot}, over);
    return over;
}

bool FinPITuplet::WorkOutIsOver() const {
    const FinPIEntryPtr& first = EntryPtr();
    const Direction dir = FirstDirection();
    const long position = StaffVPos(dir);
    if ((flags & kManualPlacement) && !((flags & kOneBeamOption) && IsInOneBeam())) {
        return LaunchNoteVPos() <= position;
    }
    const long firstHead = 12L * first.NoteSideStaffPos(dir, nullptr);
    const long endHead = 12L * EndEntry().NoteSideStaffPos(FinPIUtil::STEMDIR_UNKNOWN, nullptr);
    if (dir == FinPIUtil::STEMDIR_UP) {
        return position >= std::max(firstHead, endHead);
    }
    return position >= std::min(firstHead, endHead);
}

tbool FinPITuplet::IsStemSide(Direction dir) const {
    if (EntryPtr().IsNull()) {
        return 0;
    }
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

short FinPITuplet::HasFormatOffsetDiscrepancy(Direction dir) const {
    if (flags & kIgnoreFormatOffset) {
        return 0;
    }
    const FinPIEntryAnswers::Round round;
    const bool stemSide = IsStemSide(dir);
    if (VerticalOffsetDirection(dir) < 0) {
        return stemSide ? 0 : 1;
    }
    const bool hostStemSide = IsFinaleStemSide(dir);
    if (stemSide && !hostStemSide) {
        return 1;
    }
    return hostStemSide && !stemSide ? -1 : 0;
}
