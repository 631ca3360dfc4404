// Tuplets: moving the tuplet, its number and its bracket, and the format offset the host adds to the number.
#include "FinPIException.h"
#include "FinPITuplet.h"

void FinPITuplet::SetStaffVPos(short pos, Direction dir) {
    // The change is the gap from the current position, flipped for beam-side placement with stems
    // down. For example, from 48 to 60 with factor -1, kTupletV drops by 12.
    const long move =
        (static_cast<long>(pos) - StaffVPos(FinPIUtil::STEMDIR_UNKNOWN)) * VerticalOffsetDirection(dir);
    offsets[kTupletV] = Saturated(offsets[kTupletV] + move);
}

void FinPITuplet::SetSlope(long newSlope, Direction dir) {
    const short stored = Saturated(newSlope);
    // Half of the change actually stored moves the number, truncated toward zero. This keeps the
    // number centred when the slope saturates.
    const long change = static_cast<long>(stored) - slope;
    slope = stored;
    NumberDisplaceY(Saturated(change / 2), dir);
}

void FinPITuplet::NumberDisplaceY(short dy, Direction dir) {
    // kTupletV and kBracketV move by the same amount in opposite directions.
    const long move = static_cast<long>(VerticalOffsetDirection(dir)) * dy;
    offsets[kTupletV] = Saturated(offsets[kTupletV] + move);
    offsets[kBracketV] = Saturated(offsets[kBracketV] - move);
}

void FinPITuplet::FixBeamSideNumber(Direction dir) {
    if (IsBeamSidePlacement() && Resolved(dir) == FinPIUtil::STEMDIR_DOWN) {
        // Leaves kBracketV at 84 + slope / 2 unless a value saturates. For example, with bracket
        // 20 and slope 10, dy is 69, the move is -69, and the bracket becomes 89.
        NumberDisplaceY(Saturated(84L - offsets[kBracketV] + slope / 2), FinPIUtil::STEMDIR_DOWN);
    }
}

// Adds the first entry's tuplet stem offset, times s, to the number's horizontal offset and takes
// it from the bracket's. The Apply and Remove callers pass opposite signs, so calling both with
// the same s cancels out.
void FinPITuplet::DoFormatOffsetAdj(short s) {
    if (s != 1 && s != -1) {
        Raise(FinPIAppError("FinPITuplet::DoFormatOffsetAdj", "Input parameter is not 1 or -1."));
        return;
    }
    const FinPIEntryPtr& first = EntryPtr();
    const long offset = static_cast<long>(first.TupletStemOff(Resolved(FinPIUtil::STEMDIR_UNKNOWN))) * s;
    offsets[kTupletH] = Saturated(offsets[kTupletH] + offset);
    offsets[kBracketH] = Saturated(offsets[kBracketH] - offset);
}

void FinPITuplet::ApplyFormatOffsetToNumber(short s) {
    DoFormatOffsetAdj(static_cast<short>(VerticalOffsetDirection(FinPIUtil::STEMDIR_UNKNOWN) * s));
}

void FinPITuplet::RemoveFormatOffsetFromNumber(short s) {
    DoFormatOffsetAdj(static_cast<short>(-s * VerticalOffsetDirection(FinPIUtil::STEMDIR_UNKNOWN)));
}

// The flag is set with stems up when the first entry is not a note, and with stems down when the
// end entry asks for it. It is cleared for an unknown direction or a null first entry.
void FinPITuplet::FormatOffsetIgnIfAppropriate() {
    bool ignore = false;
    if (!EntryPtr().IsNull()) {
        switch (Resolved(FinPIUtil::STEMDIR_UNKNOWN)) {
            case FinPIUtil::STEMDIR_UP:
                ignore = !EntryPtr().IsNote();
                break;
            case FinPIUtil::STEMDIR_DOWN:
                ignore = EndNeedsIgnoreFormatOffset();
                break;
            case FinPIUtil::STEMDIR_UNKNOWN:
                break;
        }
    }
    flags = static_cast<utwobyte>(ignore ? flags | kIgnoreFormatOffset : flags & ~kIgnoreFormatOffset);
}
