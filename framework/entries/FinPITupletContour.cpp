// Tuplets: the contour of the notes under the bracket, the note in the middle of the tuplet's time, and
// how far notes out of line push the bracket.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "FinPITuplet.h"

// Walks the entries after the first through the last, remembering the last value it did not skip.
// Any move against the direction from first to last value is jagged. For example, start 0 and last
// 6 are rising, so values 3 then 2 return 1. Level ends count as rising, so any drop between them
// is jagged.
tbool FinPITuplet::HasJaggedContour(Direction dir, bool stems, const EntryValue& value) const {
    const FinPIEntryPtr& first = EntryPtr();
    const FinPIEntryPtr end = EndEntry();
    const long start = value(first);
    const long last = value(end);
    const bool rising = last >= start;
    const bool up = dir == FinPIUtil::STEMDIR_UP;
    const long low = std::min(start, last);
    const long high = std::max(start, last);
    // Values beyond the ends on the side away from the bracket do not shape it.
    const bool ignoreBelow = stems == up;
    long previous = start;
    for (FinPIEntryPtr entry = first.NextSameVEntry(1); IsEntryInTuplet(entry);
         entry = entry.NextSameVEntry(1)) {
        const long current = value(entry);
        if (ignoreBelow ? current < low : current > high) {
            continue;
        }
        // Equal neighbours are not a reversal; only a move the other way is.
        if (rising ? current < previous : current > previous) {
            return 1;
        }
        previous = current;
    }
    // Level ends with no reversal are flat.
    if (start == last) {
        return 0;
    }
    // A value level with the end it leaves (or reaches) makes a step in the bracket's line.
    if (stems ? up != rising : up == rising) {
        const FinPIEntryPtr second = first.NextSameVEntry(1);
        return !second.IsNull() && value(second) == start;
    }
    const FinPIEntryPtr lastButOne = end.PrevSameVEntry(1);
    return !lastButOne.IsNull() && value(lastButOne) == last;
}

// Starts at 0, so when every value is negative, or no entry follows the first, the result is 0.
long FinPITuplet::LargestAfterFirst(const EntryValue& value) const {
    long largest = 0;
    for (FinPIEntryPtr entry = EntryPtr().NextSameVEntry(1); IsEntryInTuplet(entry);
         entry = entry.NextSameVEntry(1)) {
        largest = std::max(largest, value(entry));
    }
    return largest;
}

tbool FinPITuplet::NeedNoteSlopeOffset(Direction dir) const {
    dir = Resolved(dir);
    const long rise = static_cast<long>(EndEntry().NoteSideStaffPos(dir, nullptr)) -
                      EntryPtr().NoteSideStaffPos(dir, nullptr);
    // Rise is the end's note-side position minus the first's. Stems up need the offset when the
    // end is lower; otherwise they need it when the end is at least 1 higher.
    return dir == FinPIUtil::STEMDIR_UP ? rise < 0 : rise >= 1;
}

tbool FinPITuplet::NotesHaveJaggedContour(Direction dir) const {
    dir = Resolved(dir);
    return HasJaggedContour(
        dir, false, [dir](const FinPIEntryPtr& entry) { return entry.NoteSideStaffPos(dir, nullptr); });
}

short FinPITuplet::StaffPosInMiddle(Direction dir) const {
    // An empty tuplet has no middle.
    if (IsEmpty()) {
        return 0;
    }
    dir = Resolved(dir);
    // Onset of the middle of the tuplet's time. For example, refCount 2, refDuration 1024 and
    // count 3 give lround(2048 * 2 / 6) = 683.
    const long target =
        std::lround(static_cast<double>(refCount) * refDuration * (count - 1) / (2.0 * count));
    short position = 0;
    long previousDistance = -1;
    long onset = 0;
    // Onsets accumulate actualDuration from the first entry. The walk stops at an exact hit, at
    // the first entry farther from the target than the one before, or on a tie.
    for (FinPIEntryPtr entry = EntryPtr(); IsEntryInTuplet(entry); entry = entry.NextSameVEntry(1)) {
        const short current = entry.NoteSideStaffPos(dir, nullptr);
        const long distance = std::labs(onset - target);
        if (distance == 0) {
            return current;
        }
        if (previousDistance >= 0 && distance > previousDistance) {
            return position;
        }
        if (distance == previousDistance) {
            // Two entries equally near the target: the smaller position is taken for stems up, the
            // larger otherwise.
            return dir == FinPIUtil::STEMDIR_UP ? std::min(position, current) : std::max(position, current);
        }
        position = current;
        previousDistance = distance;
        onset += entry.Entry()->actualDuration;
    }
    return position;
}

short FinPITuplet::OffsetForOutOfLineNotes(short limit, short useMiddle, Direction dir) const {
    dir = Resolved(dir);
    const FinPIEntryPtr& first = EntryPtr();
    // The middle note is measured only when useMiddle is set and placement is automatic, or when
    // the one-beam option applies and the whole tuplet lies in one beam.
    const bool fromMiddle =
        useMiddle && (!(flags & kManualPlacement) || ((flags & kOneBeamOption) && IsInOneBeam()));
    long a = 0;
    long b = 0;
    if (fromMiddle) {
        a = b = 12L * StaffPosInMiddle(dir);
    } else {
        a = 12L * first.NoteSideStaffPos(dir, nullptr);
        b = 12L * EndEntry().NoteSideStaffPos(dir, nullptr);
    }
    const bool up = dir == FinPIUtil::STEMDIR_UP;
    // Positions are staff steps times 12. Reach is the extreme of both ends and limit: the minimum
    // for stems up, the maximum otherwise.
    const long reach =
        up ? std::min({a, b, static_cast<long>(limit)}) : std::max({a, b, static_cast<long>(limit)});
    const long sign = first.StemSign(dir);
    if (fromMiddle) {
        // From the middle, only how far the middle note passes reach counts, never less than 0.
        return Saturated(-(sign * std::max(sign * (reach - a), 0L)));
    }
    // Otherwise the result is the largest amount any later entry passes reach, signed back by the
    // stem sign, negated and clamped to 16 bits.
    return Saturated(-(sign * LargestAfterFirst([&](const FinPIEntryPtr& entry) {
                           return sign * (reach - 12L * entry.NoteSideStaffPos(dir, nullptr));
                       })));
}
