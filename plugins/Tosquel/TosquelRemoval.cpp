// Removing a join: a copied group after the left measure's end is folded back into the right measure, and
// the halves of a join over a system break lose their extensions and their companion entries.
#include <algorithm>
#include <optional>

#include "FXBinding.h"
#include "FinPIBeam.h"
#include "FinPIBeamExtension.h"
#include "FinPIMetricsCache.h"
#include "FinPINotePtr.h"
#include "FinPITuplet.h"
#include "Tosquel.h"
#include "TosquelEngine.h"

using namespace tosquel;

namespace {

constexpr const char* kRemoveEndPoint = "Tosquel::RemoveSystemEndPoint";
// Detail kinds a copy gives back to the entry it was copied from.
constexpr FLAG_32 kReturnedDetails = kDetailLyrics | kDetailSecondaryBeamAlts | kDetailSecondaryBeamBreaks;
constexpr FLAG_32 kEveryDetail = 0xFFFFFFFF;

// The entries from a left slot on paired with the right entries from first, same voice, in each frame.
// visit(left, right) returns false to stop; whether all pairs were visited.
template <class Visit>
bool EachPair(const FinPITGFPtr& left, short slot, const FinPIEntryPtr& first, Visit visit) {
    FinPIEntryPtr copy(slot, left.Borrowed());
    FinPIEntryPtr source = first;
    // Both cursors borrow their frames: they step in place over the entries the edits leave.
    for (; !copy.IsNull(); copy.ToNextSameVEntry(kThisFrame), source.ToNextSameVEntry(kThisFrame)) {
        if (!visit(copy, source)) {
            return false;
        }
    }
    return true;
}

// How many beam bits a beam extension's flags have in a row from the first beam's down.
short LeadingBeamBits(utwobyte flags) {
    short count = 0;
    for (utwobyte bit = kFirstBeamBit; bit != 0 && (flags & bit); bit = static_cast<utwobyte>(bit >> 1)) {
        ++count;
    }
    return count;
}

// The one-note tuplet a split half carries on its first entry, loaded; false when it has none.
bool FindSplitTuplet(FinPITuplet& tuplet, const FinPIEntryPtr& start) {
    for (short inci = 0; tuplet.LoadInci(inci); ++inci) {
        if ((tuplet.flags & kTupletPlacementBits) == 0 && tuplet.refCount == 0 &&
            static_cast<long>(tuplet.count) * tuplet.duration == start.Entry()->duration) {
            return true;
        }
    }
    return false;
}

// The one-note tuplet on the first entry of a two-note group, loaded, which makes the group a split half;
// none for any other group.
std::optional<FinPITuplet> SplitTuplet(const FinPIBeam& beam, short notes) {
    std::optional<FinPITuplet> tuplet;
    // Only a two-note group can be a split half: its first entry carries the one-note tuplet.
    if (notes == 2) {
        tuplet.emplace(beam.Start(), 0);
        if (!FindSplitTuplet(*tuplet, beam.Start())) {
            tuplet.reset();
        }
    }
    return tuplet;
}

// Where the left measure's last entry in time ends. A split half in the left measure's last group takes
// its companion's time instead of its note's, which a companion with fewer beams than the note makes
// longer; that time is taken out again, so that a measure that was full before its join still counts
// as full.
long EndInTime(const FinPIEntryPtr& last, const FinPIBeam* lastGroup, bool split) {
    long end = last.Entry()->elapsed + last.Entry()->actualDuration;
    if (!lastGroup || !split) {
        return end;
    }
    const EXENTRY& note = *lastGroup->Start().Entry();
    const EXENTRY& companion = *lastGroup->End().Entry();
    return end - (companion.elapsed + companion.actualDuration - (note.elapsed + note.duration));
}

}  // namespace

tbool Tosquel::RemoveExisting(FinPITGFPtr& right, FinPITGFPtr& left, short& had, bool remove,
                              std::optional<BarlineEnds>* ends) const {
    had = 0;
    const FinPIEntryPtr first = FirstRightEntry(right);
    if (first.IsNull()) {
        return 1;
    }
    const short slot =
        left.Borrowed().EntrySlotForDuraPosV1V2Check(left.MeasDuration(), first.GraceEllDur(), 1, 0);
    const bool midSystem =
        slot >= 1 && EachPair(left, slot, first, [](const FinPIEntryPtr& copy, const FinPIEntryPtr& source) {
            return !source.IsNull() && copy.Entry()->actualDuration == source.Entry()->actualDuration &&
                   source.HasFlag(FX_ENTRY_HIDDEN, 0, 0);
        });
    if (midSystem) {
        return RemoveMidSystem(right, left, slot, had, remove);
    }
    short rightBeams = 0;
    short leftBeams = 0;
    FinPIEntryPtr firstHalf = EffFirstRightFrom(first, &rightBeams);
    const FinPIEntryPtr lastLeft = LastLeftEntry(left);
    FinPIEntryPtr lastHalf = EffLastLeftFrom(lastLeft, &leftBeams);
    if (ends) {
        ends->emplace(BarlineEnds{lastLeft, first, lastHalf, firstHalf, std::nullopt});
    }
    const FinPIEntryPtr timed = SkipGraces(lastLeft, false);
    if (timed.IsNull()) {
        return 1;
    }
    // The last half's group and its split tuplet, asked about twice before anything is written.
    std::optional<FinPIBeam> lastGroup;
    short lastNotes = 0;
    if (!lastHalf.IsNull()) {
        lastGroup = lastHalf.Beam();
        lastNotes = lastGroup->GetNumberOfNotes();
        // The left measure's last entry is its own last half when it is a note: the group is its group.
        if (ends && lastHalf.Slot() == lastLeft.Slot()) {
            (*ends)->lastLeftGroup = lastGroup->Start();
        }
    }
    std::optional<FinPITuplet> lastSplit = lastGroup ? SplitTuplet(*lastGroup, lastNotes) : std::nullopt;
    if (EndInTime(timed, lastGroup ? &*lastGroup : nullptr, lastSplit.has_value()) >
        left.StaffMeasDuration()) {
        return 1;
    }
    const short beams = std::min(rightBeams, leftBeams);
    if (!lastGroup ||
        !RemoveSystemEndPoint(*lastGroup, lastNotes, lastSplit, TosquelConfig::SYSTEM_END, beams, 1) ||
        !RemoveSystemEndPoint(firstHalf, TosquelConfig::SYSTEM_START, beams, 1)) {
        return 1;
    }
    had = 1;
    if (!remove || !RemovesJoins()) {
        return 1;
    }
    // Which halves the join tilted is decided while both stand as the join left them, from their groups'
    // first entries, as the join decided it.
    const bool leftTilted = BreakTilt(lastHalf.Beam().Start(), TosquelConfig::SYSTEM_END, firstHalf,
                                      m_config.breakAngle, -1) != 0;
    const bool rightTilted = BreakTilt(firstHalf.Beam().Start(), TosquelConfig::SYSTEM_START, lastHalf,
                                       m_config.breakAngle, -1) != 0;
    const ufourbyte firstNumber = firstHalf.EntryNumber();
    if (!RemoveSystemEndPoint(lastHalf, TosquelConfig::SYSTEM_END, beams, 0) ||
        (leftTilted && !Untilt(lastHalf)) || !left.RebuildMetrics(1)) {
        return 0;
    }
    firstHalf = Retake(right, firstNumber);
    return RemoveSystemEndPoint(firstHalf, TosquelConfig::SYSTEM_START, beams, 0) &&
           (!rightTilted || Untilt(firstHalf)) && right.RebuildMetrics(1);
}

tbool Tosquel::Untilt(const FinPIEntryPtr& half) const {
    FinPIEntryPtr start = half.Beam().Start();
    return start.ClearEntryDetails(kDetailPrimaryBeamAlts, 0, nullptr, nullptr);
}

tbool Tosquel::RemoveMidSystem(FinPITGFPtr& right, FinPITGFPtr& left, short slot, short& had,
                               bool remove) const {
    if (!remove || !RemovesJoins()) {
        had = 1;
        return 1;
    }
    short beams = 0;
    const FinPIEntryPtr lastHalf = EffLastLeftEntry(left, &beams);
    const FinPIEntryPtr firstHalf = EffFirstRightEntry(right, &beams);
    FinPIEntryPtr leftStart = lastHalf.Beam().Start();
    if (!leftStart.IsNull() && leftStart.HasBeamExtension(FinPIUtil::STEMDIR_UNKNOWN) &&
        !firstHalf.IsNull()) {
        FinPIBeamExtension mine(leftStart, 0);
        FinPIBeamExtension theirs(firstHalf, 0);
        if (mine.Load() && theirs.Load() && mine.left == theirs.left && mine.right == theirs.right &&
            mine.left < 1 && mine.right >= 0) {
            leftStart.ClearEntryDetails(kDetailBeamExtensions, 0, nullptr, nullptr);
        }
    }
    const bool keepsSecondFlags = KeepsSecondFlags();
    const bool returned =
        EachPair(left, slot, FirstRightEntry(right), [&](FinPIEntryPtr& copy, FinPIEntryPtr& source) {
            if (!source.CopyEntryDetails(kReturnedDetails, 0, copy, 1, 1, nullptr, nullptr) ||
                !source.MoveSmartShapeEndpoints(copy) ||
                !copy.ClearEntryDetails(kEveryDetail, kEveryDetail, nullptr, nullptr) ||
                !copy.ClearTrackingExpressions()) {
                return false;
            }
            ChangeFlags(source, FX_ENTRY_HIDDEN, 0);
            if (keepsSecondFlags && !(copy.Entry()->secondFlags & FX_ENTRY2_BEAM_JOINED)) {
                ChangeSecondFlags(source, FX_ENTRY2_BEAM_JOINED, 0);
            }
            return true;
        });
    if (!returned ||
        !FXBinding::DeleteEXENTRY(left.TGF(), slot, static_cast<twobyte>(left.EntryCount() - slot)) ||
        !left.RebuildMetrics(1) || !right.RebuildMetrics(1)) {
        return 0;
    }
    if (!RemoveClefChange(right, left)) {
        return Fail("Tosquel::RemoveExisting", "Unable to convert clef change from mid-measure.");
    }
    FinPIMetricsCache::InitCache();
    had = 1;
    return 1;
}

tbool Tosquel::RemoveSystemEndPoint(FinPIEntryPtr& entry, EndType endType, short beams,
                                    short testOnly) const {
    if (entry.IsNull()) {
        return 0;
    }
    const FinPIBeam beam = entry.Beam();
    const short notes = beam.GetNumberOfNotes();
    std::optional<FinPITuplet> split = SplitTuplet(beam, notes);
    return RemoveSystemEndPoint(beam, notes, split, endType, beams, testOnly);
}

tbool Tosquel::RemoveSystemEndPoint(const FinPIBeam& beam, short notes, std::optional<FinPITuplet>& tuplet,
                                    EndType endType, short beams, short testOnly) const {
    if (notes < 2) {
        return 0;
    }
    FinPIEntryPtr start = beam.Start();
    const bool split = tuplet.has_value();
    FinPIBeamExtension extension(start, 0);
    // A group that is both halves of the joins at its measure's two barlines keeps one record for both,
    // with the beam bits of the join made first: reaching both ways, it is taken for either join's.
    if (extension.Load() &&
        (LeadingBeamBits(extension.flags) == beams || (extension.left != 0 && extension.right != 0))) {
        twobyte& reach = endType == TosquelConfig::SYSTEM_END ? extension.right : extension.left;
        if (reach != 0) {
            reach = 0;
            if (testOnly) {
                return 1;
            }
            // A split half's beam, and so its slant, exist only for the join: both go, and so does its
            // extension, unless the record still reaches the other way (the user's reach, or another
            // join's): then only this end's reach goes.
            if (split) {
                const bool reachesOn = extension.left != 0 || extension.right != 0;
                if (reachesOn && !extension.Commit(start)) {
                    return Fail(kRemoveEndPoint, "Unable to reset beam extension.");
                }
                const FLAG_32 cleared =
                    kDetailPrimaryBeamAlts | (reachesOn ? 0u : static_cast<FLAG_32>(kDetailBeamExtensions));
                return start.ClearEntryDetails(cleared, 0, nullptr, nullptr) &&
                       RejoinSplitHalf(start, endType, *tuplet);
            }
            if (!extension.Commit(start)) {
                return Fail(kRemoveEndPoint, "Unable to reset beam extension.");
            }
            return 1;
        }
    }
    if (!split) {
        return 0;
    }
    return testOnly ? 1 : RejoinSplitHalf(start, endType, *tuplet);
}

tbool Tosquel::RejoinSplitHalf(FinPIEntryPtr& start, EndType endType, FinPITuplet& tuplet) const {
    if (!tuplet.Delete(start)) {
        return Fail(kRemoveEndPoint, "Unable to delete tuplet.");
    }
    FinPIEntryPtr other = start.NextSameVEntry(kThisFrame);
    EXENTRY& kept = *start.Entry();
    const EXENTRY& extra = *other.Entry();
    const bool atStart = endType == TosquelConfig::SYSTEM_START;
    if (atStart) {
        if (!m_rebuilding) {
            start.ShiftTrackingExpressionsBy(static_cast<short>(kept.posOffset - extra.posOffset));
        }
        kept.duration = extra.duration;
        kept.posOffset = extra.posOffset;
        if (KeepsSecondFlags()) {
            ChangeSecondFlags(start, FX_ENTRY2_JOIN_COMPANION, extra.secondFlags & FX_ENTRY2_JOIN_COMPANION);
        }
        const short stem = other.GetCustomStem();
        if (stem != 0) {
            start.SetCustomStem(static_cast<unsigned short>(stem));
        } else {
            start.ClearCustomStem();
        }
    }
    ChangeFlags(start, 0, extra.flags & FX_ENTRY_LAUNCHES_VOICE2);
    if (KeepsSecondFlags() && !(extra.secondFlags & FX_ENTRY2_BEAM_JOINED)) {
        ChangeSecondFlags(start, FX_ENTRY2_BEAM_JOINED, 0);
    }
    for (twobyte k = 0; k < kept.noteCount && k < 12 && k < extra.noteCount; ++k) {
        EXNOTE& note = kept.notes[k];
        const EXNOTE& from = extra.notes[k];
        note.flags |= from.flags & FX_NOTE_TIE_START;
        if (!atStart) {
            continue;
        }
        FinPINotePtr(k, start).SetNoteheadTo(FinPINotePtr(k, other).GetNotehead());
        if (from.flags & FX_NOTE_ACCIDENTAL_FROZEN) {
            note.flags = (note.flags & ~(FX_NOTE_ACCIDENTAL_FROZEN | FX_NOTE_ACCIDENTAL_SHOWN)) |
                         (from.flags & FX_NOTE_ACCIDENTAL_SHOWN);
        }
    }
    FLAG_32 moved = 0;
    FLAG_32 unused = 0;
    EntryDetailFlags(moved, unused);
    if (atStart) {
        start.CopyEntryDetails(moved, 0, other, 1, 1, nullptr, nullptr);
    }
    start.MoveSmartShapeEndpoints(other);
    other.ClearEntryDetails(kEveryDetail, kEveryDetail, nullptr, nullptr);
    if (!FXBinding::DeleteEXENTRY(start.TGF(), other.Slot(), 1)) {
        return Fail(kRemoveEndPoint, "Unable to delete extra entry.");
    }
    return 1;
}
