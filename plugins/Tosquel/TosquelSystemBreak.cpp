// The join at a system break: both halves' beams run on to the system's edges, a one-note half split
// into its note and a companion so that it has a beam to extend, and the beams tilted toward each other.
#include <algorithm>

#include "FXBinding.h"
#include "FinPIBeam.h"
#include "FinPIBeamExtension.h"
#include "FinPIRound.h"
#include "FinPITuplet.h"
#include "Tosquel.h"
#include "TosquelEngine.h"

using namespace tosquel;

namespace {

constexpr const char* kSingleton = "Tosquel::CheckForSingleton";
constexpr long kQuarter = 1024;
// Detail kinds moved between a split half's note and its companion: at a system's start the note keeps
// its cross-staff notes and noteheads; at its end the companion takes the ties' starts from the note.
constexpr FLAG_32 kClearedFromStartNote = kMovedDetails & ~(kDetailCrossStaff | kDetailNoteheadMods);
constexpr FLAG_32 kEndCompanionDetails = kDetailCrossStaff | kDetailNoteheadMods | kDetailTieStarts;
constexpr FLAG_32 kTieStartsTagged = kDetailTieStarts | kDetailTaggedTiesOnly;
// A slanted companion whose stem points away from the other half moves this much less.
constexpr long kStemSideCorrection = 24;
// The notehead character that draws nothing.
constexpr short kBlankNotehead = 32;

}  // namespace

tbool Tosquel::ProcessSystemBreak(FinPITGFPtr& right, FinPITGFPtr& left) const {
    short rightBeams = 0;
    short leftBeams = 0;
    FinPIEntryPtr first = EffFirstRightEntry(right, &rightBeams);
    FinPIEntryPtr last = EffLastLeftEntry(left, &leftBeams);
    const short beams = std::min(rightBeams, leftBeams);
    const tbool leftSplit = CheckForSingleton(left, last, TosquelConfig::SYSTEM_END, beams, first);
    if (!leftSplit && FinPIPendingError::HasError()) {
        return 0;
    }
    const tbool rightSplit = CheckForSingleton(right, first, TosquelConfig::SYSTEM_START, beams, last);
    if (!rightSplit && FinPIPendingError::HasError()) {
        return 0;
    }
    if (!ProcessSystemEndPoint(last, TosquelConfig::SYSTEM_END, first, beams, leftSplit)) {
        return 0;
    }
    return ProcessSystemEndPoint(first, TosquelConfig::SYSTEM_START, last, beams, rightSplit);
}

tbool Tosquel::CheckForSingleton(FinPITGFPtr& frame, FinPIEntryPtr& entry, EndType endType, short beams,
                                 const FinPIEntryPtr& other) const {
    if (entry.IsNull() || entry.Beam().GetNumberOfNotes() != 1) {
        return 0;
    }
    if (entry.Entry()->duration < 1) {
        return Fail(kSingleton, "Entry has zero or negative duration.");
    }
    if (entry.Entry()->duration >= kQuarter) {
        return Fail(kSingleton, "Entry is quarter note or larger.");
    }
    const ufourbyte entryNumber = entry.EntryNumber();
    if (!FXBinding::InsertEXENTRY(frame.TGF(), static_cast<twobyte>(entry.Slot() + 1), 1)) {
        return Fail(kSingleton, "Unable to insert into TGF.");
    }
    entry = Retake(frame, entryNumber);
    FinPIEntryPtr added(static_cast<short>(entry.Slot() + 1), frame.Borrowed());
    if (added.IsNull()) {
        return Fail(kSingleton, "New entry is null.");
    }
    const ufourbyte addedNumber = added.EntryNumber();
    added.CopyEntry(entry);
    ChangeFlags(added, FX_ENTRY_BEAM_START, 0);
    ChangeFlags(entry, FX_ENTRY_LAUNCHES_VOICE2, 0);
    FinPIEntryPtr& companion = endType == TosquelConfig::SYSTEM_END ? added : entry;
    companion.Entry()->duration = static_cast<twobyte>(kQuarter >> std::clamp<short>(beams, 0, 31));
    if (KeepsSecondFlags()) {
        ChangeSecondFlags(entry, 0, FX_ENTRY2_BEAM_JOINED);
    }
    const bool slantedStart = m_config.slantSingletons && endType == TosquelConfig::SYSTEM_START;
    for (twobyte k = 0; k < entry.Entry()->noteCount && k < 12; ++k) {
        EXNOTE& note = entry.Entry()->notes[k];
        EXNOTE& copy = added.Entry()->notes[k];
        note.flags &= ~FX_NOTE_TIE_START;
        copy.flags &= ~FX_NOTE_TIE_END;
        if (slantedStart) {
            copy.flags |= kAccidentalFrozen;
            note.flags = (note.flags & ~kAccidentalShown) | kAccidentalFrozen;
        } else {
            copy.flags &= ~(kAccidentalShown | kAccidentalFrozen);
        }
    }
    const auto retakeBoth = [&] {
        if (!frame.RebuildMetrics(1)) {
            return Fail(kSingleton, "Unable to rebuild metrics.");
        }
        entry = Retake(frame, entryNumber);
        added = Retake(frame, addedNumber);
        return tbool{1};
    };
    if (!retakeBoth()) {
        return 0;
    }
    FLAG_32 moved = 0;
    FLAG_32 unused = 0;
    EntryDetailFlags(moved, unused);
    bool copied = true;
    if (endType == TosquelConfig::SYSTEM_START) {
        copied = added.CopyEntryDetails(moved, 0, entry, 1, 1, nullptr, nullptr) &&
                 added.MoveSmartShapeEndpoints(entry) &&
                 entry.ClearEntryDetails(kClearedFromStartNote, 0, nullptr, nullptr);
    } else {
        copied = added.CopyEntryDetails(kEndCompanionDetails, 0, entry, 1, 1, nullptr, nullptr) &&
                 added.ClearEntryDetails(kDetailTieEnds, 0, nullptr, nullptr) &&
                 entry.ClearEntryDetails(kTieStartsTagged, 0, nullptr, nullptr);
    }
    if (!copied) {
        return Fail(kSingleton, "Unable to copy entry details.");
    }
    entry.ClearEntryDetails(kDetailPrimaryBeamAlts, 0, nullptr, nullptr);
    if (!retakeBoth()) {
        return 0;
    }
    FinPIEntryPtr& slanted = endType == TosquelConfig::SYSTEM_END ? added : entry;
    if (m_config.slantSingletons) {
        const long offset =
            endType == TosquelConfig::SYSTEM_END ? m_config.companionOffset : -m_config.companionOffset;
        PrepSingletonForSlant(slanted, entry, offset, endType, other);
    }
    FinPITuplet tuplet(entry, -1);
    tuplet.count = 1;
    tuplet.duration = entry.Entry()->duration;
    tuplet.refCount = 0;
    tuplet.refDuration = entry.Entry()->duration;
    tuplet.flags = static_cast<utwobyte>(tuplet.flags & ~kTupletPlacementBits);
    if (!tuplet.Commit(entry)) {
        return Raise(FinPICreateEDataFailed(kSingleton, EDTTuplet2005_TAG));
    }
    // At a system's end that tuplet takes the note's time away, and the companion after it keeps the
    // duration that gives it the beams both halves have. A companion of another duration than the note
    // gets a tuplet of its own that gives it the note's time: the halves fill what the note filled.
    added = Retake(frame, addedNumber);
    if (endType == TosquelConfig::SYSTEM_END && added.Entry()->duration != entry.Entry()->duration) {
        FinPITuplet filling(added, -1);
        filling.count = 1;
        filling.duration = added.Entry()->duration;
        filling.refCount = 1;
        filling.refDuration = entry.Entry()->duration;
        filling.flags = static_cast<utwobyte>(filling.flags & ~kTupletPlacementBits);
        if (!filling.Commit(added)) {
            return Raise(FinPICreateEDataFailed(kSingleton, EDTTuplet2005_TAG));
        }
    }
    if (!frame.RebuildMetrics(1)) {
        return Fail(kSingleton, "Unable to rebuild metrics.");
    }
    entry = Retake(frame, entryNumber);
    return 1;
}

tbool Tosquel::PrepSingletonForSlant(FinPIEntryPtr& companion, FinPIEntryPtr& entry, long offset,
                                     EndType endType, const FinPIEntryPtr& other) const {
    const FinPIUtil::enumSTEM_DIRECTION dir = companion.StemDirection(1);
    if ((endType == TosquelConfig::SYSTEM_END && dir == FinPIUtil::STEMDIR_DOWN) ||
        (endType == TosquelConfig::SYSTEM_START && dir == FinPIUtil::STEMDIR_UP)) {
        offset = offset > 0 ? std::max(0L, offset - kStemSideCorrection)
                            : std::min(0L, offset + kStemSideCorrection);
    }
    if (!SetBeamAngleForSystemBreak(entry, endType, other, m_config.slantAngle,
                                    static_cast<long>(companion.EntryNumber()))) {
        return 0;
    }
    companion.Entry()->posOffset = FinPIRound::Saturate16(companion.Entry()->posOffset + offset);
    if (KeepsSecondFlags()) {
        ChangeSecondFlags(companion, 0, FX_ENTRY2_JOIN_COMPANION);
    }
    // A companion left with its stem or noteheads would show: the join fails as a whole.
    if (!companion.SetCustomStem(0)) {
        return Raise(FinPICreateEDataFailed("Tosquel::PrepSingletonForSlant", CustomStemUp_TAG));
    }
    if (!companion.SetAllNoteheadsTo(kBlankNotehead)) {
        return Raise(FinPICreateEDataFailed("Tosquel::PrepSingletonForSlant", EDTNoteheadMods2012_TAG));
    }
    return 1;
}

tbool Tosquel::ProcessSystemEndPoint(FinPIEntryPtr& entry, EndType endType, const FinPIEntryPtr& other,
                                     short beams, short singleton) const {
    if (entry.IsNull()) {
        return 0;
    }
    const FinPIBeam beam = entry.Beam();
    if (beam.GetNumberOfNotes() < 2) {
        return 0;
    }
    FinPIEntryPtr start = beam.Start();
    const FinPIEntryPtr& end = beam.End();
    FinPIBeamExtension extension(start, 0);
    if (!extension.Load()) {
        static_cast<EDTBeamExtension&>(extension) = EDTBeamExtension{};
    }
    if (endType == TosquelConfig::SYSTEM_END) {
        extension.right = FinPIRound::Saturate16(end.HorizDistToEdge(0, 1, 0) + m_config.rightExtension);
    } else {
        extension.left = FinPIRound::Saturate16(start.HorizDistToEdge(1, 1, 0) + m_config.leftExtension);
    }
    // A group that is the halves of the joins at both its barlines keeps one record for both, with the beam
    // bits of the join made first: joins are removed in the reverse order of their making, and the first
    // join's removal, coming last, recognises the record by them.
    if ((endType == TosquelConfig::SYSTEM_END ? extension.left : extension.right) == 0) {
        extension.flags = kExtensionBreaks;
        for (short k = 0; k < beams && k < 10; ++k) {
            extension.flags = static_cast<utwobyte>(extension.flags | (kFirstBeamBit >> k));
        }
    }
    if (!extension.Commit(start)) {
        return Raise(FinPICreateEDataFailed("Tosquel::ProcessSystemEndPoint", extension.ExTag(0)));
    }
    if (!singleton) {
        SetBeamAngleForSystemBreak(start, endType, other, m_config.breakAngle, -1);
    } else if (endType == TosquelConfig::SYSTEM_START && !m_rebuilding) {
        // A rebuild that keeps tracking expressions left them where the removed join had put them.
        start.ShiftTrackingExpressionsBy(
            FinPIRound::Saturate16(end.Entry()->posOffset - start.Entry()->posOffset));
    }
    return 1;
}

short Tosquel::BreakTilt(const FinPIEntryPtr& entry, EndType endType, const FinPIEntryPtr& other,
                         short angleEfix, long entryNumber) const {
    const long angle = (angleEfix + 32) / 64;
    const FinPIBeam beam = entry.Beam();
    const FinPIBeam otherBeam = other.Beam();
    const bool atEnd = endType == TosquelConfig::SYSTEM_END;
    const short dir =
        BeamDirectionForSystemBreak(atEnd ? beam : otherBeam, atEnd ? otherBeam : beam, entryNumber);
    if (dir * angle == 0 || Sign(beam.NoteSlope(entry.StemDirection(1))) == dir) {
        return 0;
    }
    return static_cast<short>(dir * angle);
}

tbool Tosquel::SetBeamAngleForSystemBreak(FinPIEntryPtr& entry, EndType endType, const FinPIEntryPtr& other,
                                          short angleEfix, long entryNumber) const {
    const short tilt = BreakTilt(entry, endType, other, angleEfix, entryNumber);
    if (tilt == 0) {
        return 0;
    }
    FinPIBeam beam = entry.Beam();
    const FinPIUtil::enumSTEM_DIRECTION stemDir = entry.StemDirection(1);
    const bool atEnd = endType == TosquelConfig::SYSTEM_END;
    long begin = 0;
    long finish = 0;
    beam.GetStemLengthsForFlattenedBeam(begin, finish, stemDir);
    if (atEnd) {
        finish += tilt;
    } else {
        begin -= tilt;
    }
    beam.SetBeamStemLengths(begin, finish);
    if (!beam.CommitAltRecord(entry)) {
        return Fail("Tosquel::SetBeamAngleForSystemBreak", "Unable to modify beam.");
    }
    return 1;
}

short Tosquel::BeamDirectionForSystemBreak(const FinPIBeam& leftBeam, const FinPIBeam& rightBeam,
                                           long entryNumber) const {
    const FinPIBeam across(leftBeam.Start(), rightBeam.End());
    // The shape test works out the direction of the beam across and its ends' positions for it once.
    const FinPIBeam::Continuity shape = across.ContinuityOf(entryNumber);
    if (!shape.continuous) {
        return 0;
    }
    const FinPIUtil::enumSTEM_DIRECTION leftDir = leftBeam.GetStemDirection(1);
    // The ends' positions for each entry's own direction, each asked once: the beam across shares its start
    // with the left half and its end with the right half.
    const auto position = [](const FinPIEntryPtr& entry) {
        return entry.StemSideStaffPos(FinPIUtil::STEMDIR_UNKNOWN, nullptr);
    };
    // An end of the beam across stands where the shape test found it when its own direction takes the same
    // note as the beam's: a single note, or a chord whose stem goes the beam's way (an unknown direction of
    // the beam is the entry's own). Nothing is written in between.
    const auto acrossPosition = [&shape](const FinPIEntryPtr& entry, short found) {
        if (shape.dir == FinPIUtil::STEMDIR_UNKNOWN || entry.TopNoteSlot() == entry.BottomNoteSlot()) {
            return found;
        }
        const FinPIUtil::enumSTEM_DIRECTION own = entry.StemDirection(1);
        const bool same = (own == FinPIUtil::STEMDIR_UP) == (shape.dir == FinPIUtil::STEMDIR_UP);
        return same ? found : entry.StemSideStaffPos(own, nullptr);
    };
    const auto slope = [](short from, short to) { return Sign(static_cast<short>(to - from)); };
    const short acrossStart = acrossPosition(across.Start(), shape.start);
    const short acrossEnd = acrossPosition(across.End(), shape.end);
    const short combined = slope(acrossStart, acrossEnd);
    if (leftDir != rightBeam.GetStemDirection(1) &&
        combined == slope(acrossStart, position(leftBeam.End())) &&
        combined == slope(position(rightBeam.Start()), acrossEnd)) {
        return combined;
    }
    if (leftDir == shape.dir) {
        return slope(shape.start, shape.end);
    }
    return Sign(across.NoteSlope(leftDir));
}

namespace {

// Freezes the stems of a half's group to dir unless the group is steered already or goes that way; true
// when it froze them.
bool FreezeHalf(FinPITGFPtr& frame, const FinPIBeam& half, FinPIUtil::enumSTEM_DIRECTION dir) {
    if (half.HasOverrideStem() || half.GetStemDirection(1) == dir) {
        return false;
    }
    for (FinPIEntryPtr entry = half.Start(); half.IsEntryInBeam(entry);
         entry = entry.NextSameVEntry(kThisFrame)) {
        entry.FreezeStemDir(dir);
    }
    frame.RebuildMetrics(1);
    return true;
}

}  // namespace

bool Tosquel::UnifyStems(FinPITGFPtr& right, FinPITGFPtr& left) const {
    short beams = 0;
    const FinPIEntryPtr last = EffLastLeftEntry(left, &beams);
    const FinPIEntryPtr first = EffFirstRightEntry(right, &beams);
    if (last.IsNull() || first.IsNull()) {
        return false;
    }
    const FinPIBeam leftHalf = last.Beam();
    const FinPIBeam rightHalf = first.Beam();
    const FinPIUtil::enumSTEM_DIRECTION dir =
        FinPIBeam(leftHalf.Start(), rightHalf.End()).GetStemDirection(1);
    if (dir != FinPIUtil::STEMDIR_UP && dir != FinPIUtil::STEMDIR_DOWN) {
        return false;
    }
    const bool leftChanged = FreezeHalf(left, leftHalf, dir);
    return FreezeHalf(right, rightHalf, dir) || leftChanged;
}
